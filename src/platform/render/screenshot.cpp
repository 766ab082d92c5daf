/*
 * Captures the current frame as a texture or PNG file, and compares pictures for golden-image
 * checks. TakeScreenshot gets its frame from CaptureScreenshotAsTexture, encodes it, resolves the
 * output path and writes the file. MatchesGolden applies its pass limits to the figures from
 * CompareImages.
 */
#include "platform/render/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/script_commands.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/services/files.h"

namespace fs = std::filesystem;

namespace plinthar {

std::string ScreenshotPath(const std::string& path) { return ScriptOutputPath(path); }

ImageDiff CompareImages(const Texture& a, const Texture& b, int tolerance)
{
    ImageDiff d;
    // The loop below indexes both buffers by the size of the first, so unequal sizes must leave
    // here. The other fields then stay 0, which does not mean the pictures match.
    if (a.width() != b.width() || a.height() != b.height()) {
        d.sizeMismatch = true;
        return d;
    }
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    long total = 0;
    for (size_t i = 0; i < pa.size(); i += 4) {
        int worst = 0;
        // Red, green and blue only; alpha is ignored. Channel errors of 10, 2 and 0 at tolerance 8
        // count as one differing pixel and add 12 to the total.
        for (size_t c = 0; c < 3; ++c) {
            int e = std::abs(int(pa[i + c]) - int(pb[i + c]));
            total += e;
            worst = std::max(worst, e);
        }
        if (worst > tolerance) ++d.differing;
    }
    // Averages over colour channels, not pixels: that single pixel gives 12 / 3 = 4.0.
    d.meanError = pa.empty() ? 0 : double(total) / double(pa.size() / 4 * 3);
    return d;
}

bool MatchesGolden(const Texture& frame, const Texture& golden, int tolerance, std::string& report)
{
    ImageDiff d = CompareImages(frame, golden, tolerance);
    if (d.sizeMismatch) {
        report = "the sizes differ: " + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + " against " +
                 std::to_string(golden.width()) + "x" + std::to_string(golden.height());
        return false;
    }
    // Integer division rounds the 1% down: 1280x720 allows 9216 differing pixels, while a picture
    // under 100 pixels allows none.
    bool ok = d.differing <= frame.width() * frame.height() / 100 && d.meanError < 3.0;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d pixels differ by more than %d, mean error %.2f", d.differing, tolerance, d.meanError);
    report = buf;
    return ok;
}

std::shared_ptr<Texture> CaptureScreenshotAsTexture(bool withUi)
{
    RenderSystem* r = RenderSystem::Current();
    if (!r || !r->ok()) return nullptr;
    return r->CaptureFrame(withUi);
}

bool TakeScreenshot(const std::string& path, bool withUi)
{
    if (path.empty()) {
        Log::Warning("screenshot: no file name given");
        return false;
    }
    auto frame = CaptureScreenshotAsTexture(withUi);
    if (!frame) {
        Log::Warning("screenshot: nothing is rendered (run with --offscreen or a window)");
        return false;
    }
    std::vector<uint8_t> png = frame->EncodeToPNG();
    if (png.empty()) return false;
    fs::path target = ScreenshotPath(path);
    std::error_code ec;
    // The error code overload does not throw on a filesystem error; a folder that could not be
    // made shows up as a failed write below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (!Files::WriteBytes(target.string(), png)) {
        Log::Warning("screenshot: cannot write " + target.string());
        return false;
    }
    Log::Info("screenshot written: " + target.string());
    return true;
}

}  // namespace plinthar
