#include "platform/SystemMetafileService.h"

#include <objbase.h>
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ServiceError.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/WideText.h"

namespace platform {
namespace {

using Microsoft::WRL::ComPtr;
using win32::DeviceContext;
using win32::GdiObject;
using win32::MetafileHandle;
using win32::ScopedHandle;
using win32::toWide;

// Logical units are tenths of a millimetre, as on POSIX; the longer side of a picture gets this many pixels.
constexpr double unitsPerMetre = 10000.0;
constexpr int penWidth = 5;  // 0.5 mm
constexpr LONG pictureLength = 1600;

ServiceError pictureError(const std::string& what) {
  return ServiceError(errors::ioError, "The picture cannot be made: " + what);
}

void check(HRESULT result, const char* what) {
  if (FAILED(result)) throw pictureError(what);
}

// A metafile being recorded; dropped unfinished, its recording is thrown away.
BOOL WINAPI discardRecording(HDC recording) {
  return ::DeleteEnhMetaFile(::CloseEnhMetaFile(recording));
}
using MetafileRecording = ScopedHandle<HDC, discardRecording>;

// COM for the imaging component, on a thread where it may not be set up yet.
class ComUse {
 public:
  ComUse() : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComUse() {
    if (SUCCEEDED(m_result)) ::CoUninitialize();
  }
  ComUse(const ComUse&) = delete;
  ComUse& operator=(const ComUse&) = delete;

 private:
  HRESULT m_result;
};

class GdiRecorder : public MetafileRecorder {
 public:
  GdiRecorder(double width, double height) : m_width(units(width)), m_height(units(height)) {
    const RECT frame{0, 0, m_width * 10, m_height * 10};  // 0.01 mm
    m_recording.reset(::CreateEnhMetaFileW(nullptr, nullptr, &frame, L"EdgeSim\0Sheet\0"));
    if (!m_recording.valid()) throw pictureError("no metafile");
    const HDC dc = m_recording.get();
    // Logical units of 0.1 mm over the device's millimetres, y downwards from the top edge.
    const int pixelsWide = ::GetDeviceCaps(dc, HORZRES);
    const int pixelsHigh = ::GetDeviceCaps(dc, VERTRES);
    const int millimetresWide = ::GetDeviceCaps(dc, HORZSIZE);
    const int millimetresHigh = ::GetDeviceCaps(dc, VERTSIZE);
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, millimetresWide * 10, millimetresHigh * 10, nullptr);
    ::SetViewportExtEx(dc, pixelsWide, pixelsHigh, nullptr);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    m_pen.reset(::CreatePen(PS_SOLID, penWidth, RGB(0, 0, 0)));
    ::SelectObject(dc, m_pen.get());
    ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  }

  void line(double x1, double y1, double x2, double y2) override {
    const POINT from = point(x1, y1);
    const POINT to = point(x2, y2);
    ::MoveToEx(m_recording.get(), from.x, from.y, nullptr);
    ::LineTo(m_recording.get(), to.x, to.y);
  }

  void circle(double x, double y, double radius) override {
    const RECT box = boxOf(x, y, radius);
    ::Ellipse(m_recording.get(), box.left, box.top, box.right, box.bottom);
  }

  void arc(double x, double y, double radius, double start, double sweep) override {
    const double from = sweep >= 0 ? start : start + sweep;
    const double to = sweep >= 0 ? start + sweep : start;
    const RECT box = boxOf(x, y, radius);
    const POINT first = point(x + radius * std::cos(from), y + radius * std::sin(from));
    const POINT last = point(x + radius * std::cos(to), y + radius * std::sin(to));
    ::Arc(m_recording.get(), box.left, box.top, box.right, box.bottom, first.x, first.y, last.x, last.y);
  }

  void text(double x, double y, double height, const std::string& text) override {
    if (text.empty()) return;
    const GdiObject<HFONT> font(::CreateFontW(-std::max(1, units(height / capitalsPerEm)), 0, 0, 0, FW_NORMAL,
                                              FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                              toWide(textFace).c_str()));
    HGDIOBJ previous = ::SelectObject(m_recording.get(), font.get());
    const std::wstring wide = toWide(text);
    const POINT at = point(x, y);
    ::ExtTextOutW(m_recording.get(), at.x, at.y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()),
                  nullptr);
    ::SelectObject(m_recording.get(), previous);
  }

  std::string finish() override {
    const MetafileHandle metafile(::CloseEnhMetaFile(m_recording.release()));
    if (metafile.get() == nullptr) throw pictureError("the metafile could not be closed");
    const UINT size = ::GetEnhMetaFileBits(metafile.get(), 0, nullptr);
    std::string bytes(size, '\0');
    if (size == 0 ||
        ::GetEnhMetaFileBits(metafile.get(), size, reinterpret_cast<BYTE*>(bytes.data())) != size)
      throw pictureError("the metafile could not be read");
    return bytes;
  }

 private:
  static int units(double metres) { return static_cast<int>(std::lround(metres * unitsPerMetre)); }
  POINT point(double x, double y) const { return POINT{units(x), m_height - units(y)}; }
  RECT boxOf(double x, double y, double radius) const {
    const POINT centre = point(x, y);
    const int r = units(radius);
    return RECT{centre.x - r, centre.y - r, centre.x + r, centre.y + r};
  }

  int m_width;
  int m_height;
  // The pen is selected into the recording: it goes after it.
  GdiObject<HPEN> m_pen;
  MetafileRecording m_recording;
};

// The picture's pixels, the longer side `pictureLength`, in the proportions of the metafile's frame.
SIZE pixelSize(const MetafileFrame& frame) {
  const double width = std::max(1, frame.right - frame.left);
  const double height = std::max(1, frame.bottom - frame.top);
  const double scale = pictureLength / std::max(width, height);
  return SIZE{std::max<LONG>(1, std::lround(width * scale)), std::max<LONG>(1, std::lround(height * scale))};
}

std::string encodePng(const void* pixels, SIZE size) {
  const ComUse com;
  ComPtr<IWICImagingFactory> factory;
  check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
        "no imaging component");
  ComPtr<IStream> stream;
  check(::CreateStreamOnHGlobal(nullptr, TRUE, &stream), "no memory");
  ComPtr<IWICBitmapEncoder> encoder;
  check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), "no PNG encoder");
  check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), "no PNG encoder");
  ComPtr<IWICBitmapFrameEncode> frame;
  check(encoder->CreateNewFrame(&frame, nullptr), "no PNG frame");
  check(frame->Initialize(nullptr), "no PNG frame");
  check(frame->SetSize(static_cast<UINT>(size.cx), static_cast<UINT>(size.cy)), "no PNG frame");
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  check(frame->SetPixelFormat(&format), "no PNG pixel format");
  const UINT stride = static_cast<UINT>(size.cx) * 4;
  check(frame->WritePixels(static_cast<UINT>(size.cy), stride, stride * static_cast<UINT>(size.cy),
                           static_cast<BYTE*>(const_cast<void*>(pixels))),
        "the pixels could not be written");
  check(frame->Commit(), "the PNG could not be written");
  check(encoder->Commit(), "the PNG could not be written");
  HGLOBAL memory = nullptr;
  check(::GetHGlobalFromStream(stream.Get(), &memory), "the PNG could not be read");
  STATSTG status{};
  check(stream->Stat(&status, STATFLAG_NONAME), "the PNG could not be read");
  const auto* bytes = static_cast<const char*>(::GlobalLock(memory));
  if (bytes == nullptr) throw pictureError("the PNG could not be read");
  std::string png(bytes, static_cast<std::size_t>(status.cbSize.QuadPart));
  ::GlobalUnlock(memory);
  return png;
}

}  // namespace

std::unique_ptr<MetafileRecorder> SystemMetafileService::record(double width, double height) {
  if (!(width > 0) || !(height > 0)) throw pictureError("the sheet has no size");
  return std::make_unique<GdiRecorder>(width, height);
}

BrowserPicture SystemMetafileService::toBrowserPicture(const std::string& metafile) {
  const SIZE size = pixelSize(metafileFrame(metafile));
  const MetafileHandle picture(::SetEnhMetaFileBits(static_cast<UINT>(metafile.size()),
                                                    reinterpret_cast<const BYTE*>(metafile.data())));
  if (picture.get() == nullptr) throw pictureError("the metafile cannot be read");
  const DeviceContext dc(::CreateCompatibleDC(nullptr));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;  // top-down rows, as the encoder takes them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  const GdiObject<HBITMAP> bitmap(::CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (bitmap.get() == nullptr || pixels == nullptr) throw pictureError("no bitmap");
  std::memset(pixels, 0xFF, static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy) * 4);
  HGDIOBJ previous = ::SelectObject(dc.get(), bitmap.get());
  const RECT area{0, 0, size.cx, size.cy};
  const BOOL played = ::PlayEnhMetaFile(dc.get(), picture.get(), &area);
  ::GdiFlush();
  ::SelectObject(dc.get(), previous);
  if (!played) throw pictureError("the metafile could not be played");
  return BrowserPicture{encodePng(pixels, size), "png"};
}

}  // namespace platform
