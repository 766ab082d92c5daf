#pragma once
// Screenshots: the finished frame as a PNG file or as a texture.
#include <memory>
#include <string>

namespace plinthar {

class Texture;

/// Renders the current frame and writes it whole as PNG (temporary file, then
/// rename). A relative path goes under $PLINTHAR_OUT_DIR when that is set;
/// missing folders are made. False with a log line when nothing renders
/// (headless) or the file cannot be written.
bool TakeScreenshot(const std::string& path);
/// The current frame as a texture (save thumbnails); nullptr headless.
std::shared_ptr<Texture> CaptureScreenshotAsTexture();
/// Where TakeScreenshot writes `path`.
std::string ScreenshotPath(const std::string& path);

}  // namespace plinthar
