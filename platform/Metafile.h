#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Draws a sheet into an enhanced metafile (EMF), the picture format that the CAD application's
// `CopyEMFToClipboard` puts on the clipboard. Coordinates are the sheet's: metres, the origin at the
// sheet's lower left corner, y upwards; angles in radians, counter-clockwise.
class MetafileRecorder {
 public:
  virtual ~MetafileRecorder() = default;
  virtual void line(double x1, double y1, double x2, double y2) = 0;
  virtual void circle(double x, double y, double radius) = 0;
  virtual void arc(double x, double y, double radius, double start, double sweep) = 0;
  // `height` is the height of a capital letter; the text starts at (x, y) on its base line.
  virtual void text(double x, double y, double height, const std::string& text) = 0;
  // The metafile's bytes; the recorder takes no more drawing after this.
  virtual std::string finish() = 0;
};

// The face of a metafile's texts, and the part of its em that its capital letters take (Arial's cap height):
// a text whose capitals are `height` high is set in a font of `height / capitalsPerEm`.
inline constexpr char textFace[] = "Arial";
inline constexpr double capitalsPerEm = 1467.0 / 2048.0;

// A picture that a browser shows, with the file extension that says its format ("svg", "png").
struct BrowserPicture {
  std::string bytes;
  std::string extension;
};

// The bounds of a metafile's picture, from its header, in hundredths of a millimetre.
struct MetafileFrame {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// Makes metafiles and turns them into browser pictures, as the platform can: SVG through an EMF library on
// POSIX, PNG through GDI and the Windows imaging component on Windows. Failures throw ServiceError.
class MetafileService {
 public:
  virtual ~MetafileService() = default;
  // A recorder for a sheet of `width` by `height` metres.
  virtual std::unique_ptr<MetafileRecorder> record(double width, double height) = 0;
  virtual BrowserPicture toBrowserPicture(const std::string& metafile) = 0;
};

// The frame of the metafile's header; throws ServiceError when the bytes hold no metafile header.
MetafileFrame metafileFrame(const std::string& metafile);

}  // namespace platform
