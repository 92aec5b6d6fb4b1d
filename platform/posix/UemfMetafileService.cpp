#include "platform/SystemMetafileService.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/ServiceError.h"

extern "C" {
#include <emf2svg.h>
#include <uemf.h>
}

namespace platform {
namespace {

// One device unit is a tenth of a millimetre: fine enough for a drawing's lines, small enough numbers.
constexpr double unitsPerMetre = 10000.0;
constexpr std::int32_t penWidth = 5;  // 0.5 mm: still seen when a sheet is shown a few hundred pixels wide

struct MallocFree {
  void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Malloced = std::unique_ptr<T, MallocFree>;

ServiceError recordingError(const char* what) {
  return ServiceError(errors::ioError, std::string("The picture cannot be made: ") + what);
}

// The metafile under construction. libUEMF writes a finished metafile to a stream that it closes; a stream
// in memory takes the place of the file it opened, so nothing reaches the disk.
class UemfRecorder : public MetafileRecorder {
 public:
  UemfRecorder(double width, double height) : m_width(units(width)), m_height(units(height)) {
    if (emf_start("/dev/null", 64 * 1024, 64 * 1024, &m_track) != 0 || m_track == nullptr)
      throw recordingError("no memory");
    std::fclose(m_track->fp);
    m_track->fp = open_memstream(&m_bytes, &m_size);
    if (m_track->fp == nullptr || emf_htable_create(32, 32, &m_handles) != 0)
      throw recordingError("no memory");
    start();
  }
  ~UemfRecorder() override {
    if (m_track != nullptr) {
      if (m_track->fp != nullptr) std::fclose(m_track->fp);
      m_track->fp = nullptr;
      emf_free(&m_track);
    }
    if (m_handles != nullptr) emf_htable_free(&m_handles);
    std::free(m_bytes);
  }
  UemfRecorder(const UemfRecorder&) = delete;
  UemfRecorder& operator=(const UemfRecorder&) = delete;

  void line(double x1, double y1, double x2, double y2) override {
    append(U_EMRMOVETOEX_set(point(x1, y1)));
    append(U_EMRLINETO_set(point(x2, y2)));
  }

  void circle(double x, double y, double radius) override { append(U_EMRELLIPSE_set(box(x, y, radius))); }

  void arc(double x, double y, double radius, double start, double sweep) override {
    // GDI draws counter-clockwise from the start point to the end point, as the sheet's angles run.
    const double from = sweep >= 0 ? start : start + sweep;
    const double to = sweep >= 0 ? start + sweep : start;
    append(U_EMRARC_set(box(x, y, radius), point(x + radius * std::cos(from), y + radius * std::sin(from)),
                        point(x + radius * std::cos(to), y + radius * std::sin(to))));
  }

  void text(double x, double y, double height, const std::string& text) override {
    if (text.empty()) return;
    const std::int32_t size = std::max<std::int32_t>(1, units(height / capitalsPerEm));
    uint32_t font = 0;
    Malloced<uint16_t> face(U_Utf8ToUtf16le(textFace, 0, nullptr));
    const U_LOGFONT logFont =
        logfont_set(-size, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS,
                    U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_SWISS, face.get());
    append(extcreatefontindirectw_set(&font, m_handles, reinterpret_cast<const char*>(&logFont), nullptr));
    append(selectobject_set(font, m_handles));
    std::size_t length = 0;
    Malloced<uint16_t> characters(U_Utf8ToUtf16le(text.c_str(), 0, &length));
    if (!characters) throw recordingError("the text is not valid UTF-8");
    // Advances of about 0.6 of the height a character: a reader that lays out by them keeps the length.
    std::vector<uint32_t> advances(length, static_cast<uint32_t>(std::lround(size * 0.6)));
    Malloced<char> record(emrtext_set(point(x, y), static_cast<U_NUM_STR>(length), 2, characters.get(),
                                      U_ETO_NONE, U_RCL_DEF, advances.data()));
    append(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1.0f, 1.0f,
                                reinterpret_cast<PU_EMRTEXT>(record.get())));
    append(selectobject_set(U_DEVICE_DEFAULT_FONT, m_handles));
    append(deleteobject_set(&font, m_handles));
  }

  std::string finish() override {
    append(selectobject_set(U_BLACK_PEN, m_handles));
    append(deleteobject_set(&m_pen, m_handles));
    append(U_EMREOF_set(0, nullptr, m_track));
    // emf_finish writes the metafile and closes the stream.
    const int result = emf_finish(m_track, m_handles);
    m_track->fp = nullptr;
    if (result != 0) throw recordingError("it could not be written");
    return std::string(m_bytes, m_size);
  }

 private:
  static std::int32_t units(double metres) {
    return static_cast<std::int32_t>(std::lround(metres * unitsPerMetre));
  }

  // Device y runs downwards from the sheet's top edge.
  U_POINTL point(double x, double y) const { return U_POINTL{units(x), m_height - units(y)}; }

  U_RECTL box(double x, double y, double radius) const {
    const U_POINTL centre = point(x, y);
    const std::int32_t r = units(radius);
    return U_RECTL{centre.x - r, centre.y - r, centre.x + r, centre.y + r};
  }

  void start() {
    const U_RECTL bounds{0, 0, m_width, m_height};
    const U_RECTL frame{0, 0, m_width * 10, m_height * 10};  // 0.01 mm
    const U_SIZEL device{m_width, m_height};
    const U_SIZEL millimetres{std::max(1, m_width / 10), std::max(1, m_height / 10)};
    append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimetres, 0));
    append(U_EMRSETMAPMODE_set(U_MM_TEXT));
    append(U_EMRSETBKMODE_set(U_TRANSPARENT));
    append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
    append(U_EMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
    const U_LOGPEN pen = logpen_set(U_PS_SOLID, U_POINT{penWidth, penWidth}, U_RGB(0, 0, 0));
    append(createpen_set(&m_pen, m_handles, pen));
    append(selectobject_set(m_pen, m_handles));
    append(selectobject_set(U_NULL_BRUSH, m_handles));
  }

  void append(char* record) {
    if (record == nullptr || emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), m_track, 1) != 0)
      throw recordingError("no memory");
  }

  std::int32_t m_width;
  std::int32_t m_height;
  EMFTRACK* m_track = nullptr;
  EMFHANDLES* m_handles = nullptr;
  uint32_t m_pen = 0;
  char* m_bytes = nullptr;
  std::size_t m_size = 0;
};

}  // namespace

std::unique_ptr<MetafileRecorder> SystemMetafileService::record(double width, double height) {
  if (!(width > 0) || !(height > 0)) throw recordingError("the sheet has no size");
  return std::make_unique<UemfRecorder>(width, height);
}

BrowserPicture SystemMetafileService::toBrowserPicture(const std::string& metafile) {
  metafileFrame(metafile);  // refuses bytes that are no metafile before the converter reads them
  std::string input = metafile;
  generatorOptions options{};
  char noNamespace[] = "";
  options.nameSpace = noNamespace;
  options.svgDelimiter = true;
  char* out = nullptr;
  std::size_t length = 0;
  const int done = emf2svg(input.data(), input.size(), &out, &length, &options);
  Malloced<char> svg(out);
  if (done == 0 || !svg) throw ServiceError(errors::ioError, "The picture cannot be converted to SVG");
  return BrowserPicture{std::string(svg.get(), length), "svg"};
}

}  // namespace platform
