// Script commands of the renderer and the particle collision query.
//   screenshot FILE                 the current frame as PNG
//   golden FILE GOLDEN [TOLERANCE]  fails unless the picture FILE matches GOLDEN
//                                   (PLINTHAR_UPDATE_GOLDEN=1 rewrites GOLDEN instead)
//   postprocess on|off              the finishing pass
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/parse.h"
#include "platform/core/script_commands.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"

namespace fs = std::filesystem;

namespace plinthar {

// Each command gets its words with the command name at w[0], and answers false with a reason in
// error when it fails.
void RegisterRenderScriptCommands()
{
    RegisterScriptCommand("screenshot", [](const std::vector<std::string>& w, std::string& error) {
        if (w.size() != 2) {
            error = "screenshot wants one file name";
            return false;
        }
        if (!TakeScreenshot(w[1])) {
            error = "no screenshot written to " + ScreenshotPath(w[1]) + " (headless runs draw nothing: use --offscreen)";
            return false;
        }
        return true;
    });
    RegisterScriptCommand("golden", [](const std::vector<std::string>& w, std::string& error) {
        if (w.size() != 3 && w.size() != 4) {
            error = "golden wants FILE GOLDEN [TOLERANCE]";
            return false;
        }
        // FILE goes through ScreenshotPath, as in the screenshot command, so both can be given the
        // same name. GOLDEN is used exactly as written.
        std::string file = ScreenshotPath(w[1]);
        // Without a fourth word the tolerance is 40. A given one is parsed with the bounds 0 and
        // 255, and an empty result is refused below.
        auto tolerance = w.size() == 4 ? ParseInt(w[3], 0, 255) : std::optional<int>(40);
        if (!tolerance) {
            error = "golden TOLERANCE is a whole number from 0 to 255, not \"" + w[3] + "\"";
            return false;
        }
        auto frame = Texture::FromFile(file);
        if (!frame) {
            error = "cannot read the picture " + file;
            return false;
        }
        // Only the exact value 1 rewrites; any other value, or none, compares. FILE has been
        // loaded by now, so an unreadable picture never replaces a golden one.
        if (const char* u = std::getenv("PLINTHAR_UPDATE_GOLDEN"); u && std::string(u) == "1") {
            std::error_code ec;
            fs::create_directories(fs::path(w[2]).parent_path(), ec);
            // This call sets ec anew, so the copy alone decides success. A directory that could
            // not be made shows up here as a failed copy, and a bare file name without a parent
            // still works.
            fs::copy_file(file, w[2], fs::copy_options::overwrite_existing, ec);
            if (ec) error = "cannot write " + w[2] + ": " + ec.message();
            return !ec;
        }
        auto golden = Texture::FromFile(w[2]);
        if (!golden) {
            error = "no golden picture " + w[2] + " (write it with PLINTHAR_UPDATE_GOLDEN=1)";
            return false;
        }
        std::string report;
        if (!MatchesGolden(*frame, *golden, *tolerance, report)) {
            error = file + " does not match " + w[2] + ": " + report;
            return false;
        }
        return true;
    });
    RegisterScriptCommand("postprocess", [](const std::vector<std::string>& w, std::string& error) {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) {
            error = "postprocess wants on or off";
            return false;
        }
        RenderSystem::SetPostProcessing(w[1] == "on");
        return true;
    });
}

void InstallParticlePhysicsQuery()
{
    // Particles hit solid colliders only; one that starts inside a collider
    // passes out of it instead of sticking.
    SetParticleRaycast([](const std::vector<ParticleSegment>& paths, int layerMask, std::vector<ParticleRayHit>& hits) {
        // Both vectors keep their storage from one call to the next, separately for each thread.
        thread_local std::vector<std::pair<Vector2, Vector2>> segments;
        thread_local std::vector<RaycastHit2D> found;
        segments.clear();
        for (const ParticleSegment& p : paths) segments.emplace_back(p.from, p.to);
        // The loop below reads found[i] for path i, so it relies on one result for each segment,
        // in the same order.
        Physics2D::LinecastSolid(segments, layerMask, found);
        // Starts from empty hits, so nothing is left from an earlier step. If only the second of
        // three paths hits, entries 0 and 2 keep a null collider.
        hits.assign(paths.size(), ParticleRayHit{});
        for (size_t i = 0; i < paths.size(); ++i) {
            if (!found[i].collider) continue;
            hits[i].collider = found[i].collider;
            hits[i].point = found[i].point;
            hits[i].normal = found[i].normal;
            hits[i].fraction = found[i].fraction;
        }
    });
}

}  // namespace plinthar
