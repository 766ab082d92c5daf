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
/// Without `withUi` the picture shows the world alone (save thumbnails).
bool TakeScreenshot(const std::string& path, bool withUi = true);
/// The current frame as a texture (save thumbnails); nullptr headless.
std::shared_ptr<Texture> CaptureScreenshotAsTexture(bool withUi = true);
/// Where TakeScreenshot writes `path`.
std::string ScreenshotPath(const std::string& path);

/// How far two pictures are apart.
struct ImageDiff {
    int differing = 0;       // pixels whose largest colour difference exceeds the tolerance
    double meanError = 0;    // mean absolute colour difference, 0..255
    bool sizeMismatch = false;
};
ImageDiff CompareImages(const Texture& a, const Texture& b, int tolerance);
/// A frame matches its golden picture when at most 1% of the pixels differ by
/// more than `tolerance` and the mean error stays under 3 (GPU drivers round
/// edges differently, so never byte for byte). `report` says what differed.
bool MatchesGolden(const Texture& frame, const Texture& golden, int tolerance, std::string& report);

}  // namespace plinthar
