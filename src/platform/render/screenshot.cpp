#include "platform/render/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace fs = std::filesystem;

namespace plinthar {

std::string ScreenshotPath(const std::string& path)
{
    fs::path p(path);
    if (p.is_relative())
        if (const char* out = std::getenv("PLINTHAR_OUT_DIR"); out && *out) p = fs::path(out) / p;
    return p.string();
}

std::shared_ptr<Texture> CaptureScreenshotAsTexture()
{
    RenderSystem* r = RenderSystem::Current();
    if (!r || !r->ok()) return nullptr;
    return r->CaptureFrame();
}

bool TakeScreenshot(const std::string& path)
{
    if (path.empty()) {
        Log::Warning("screenshot: no file name given");
        return false;
    }
    auto frame = CaptureScreenshotAsTexture();
    if (!frame) {
        Log::Warning("screenshot: nothing is rendered (run with --offscreen or a window)");
        return false;
    }
    std::vector<uint8_t> png = frame->EncodeToPNG();
    if (png.empty()) return false;
    fs::path target = ScreenshotPath(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path tmp = target;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        out.flush();
        if (!out) {
            Log::Warning("screenshot: cannot write " + tmp.string());
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        Log::Warning("screenshot: cannot move the picture to " + target.string() + " (" + ec.message() + ")");
        fs::remove(tmp, ec);
        return false;
    }
    Log::Info("screenshot written: " + target.string());
    return true;
}

}  // namespace plinthar
