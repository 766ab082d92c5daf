// Custom items at the start of a world: 200 item files in the data folder, read
// and put into the catalogue (the part the player waits for), then their
// pictures decoded a few per frame; the longest of those frames is reported too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "creator/item_file.h"
#include "creator/item_loader.h"
#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/services/files.h"
#include "platform/services/png.h"
#include "support/test_world.h"

using namespace plinthar;

namespace {

using Clock = std::chrono::steady_clock;
// Elapsed time from a to b as fractional milliseconds; it is negative if the two are swapped.
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

Bytes ReadSample(const std::string& name)
{
    Bytes b;
    Files::ReadBytes(std::string(PLINTHAR_SOURCE_DIR) + "/assets/creator_samples/" + name, b);
    return b;
}

/// A 256 x 256 picture with enough detail that it does not pack small.
Bytes Detailed(int seed)
{
    RgbaImage img;
    img.width = img.height = 256;
    img.pixels.resize(256 * 256 * 4);
    // The noise depends on the seed alone, so a given seed yields the same picture on every run.
    // The unsigned arithmetic wraps by definition.
    uint32_t r = uint32_t(seed) * 2654435761u + 1;
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        r = r * 1664525u + 1013904223u;
        const size_t px = i / 4, x = px % 256, y = px / 256;
        // x and y are unsigned, so x - 128 wraps below 128, but its square still comes out right
        // modulo the type's size. At x = 0, y = 128 the sum is 16384, not under 14400, so the
        // pixel is transparent.
        const bool inside = (x - 128) * (x - 128) + (y - 128) * (y - 128) < 120 * 120;
        // The top three bits add 0 to 7 to the gradient, and the cast wraps sums above 255; green
        // gets only 0 to 3.
        img.pixels[i] = uint8_t(x + (r >> 29));
        img.pixels[i + 1] = uint8_t(y + (r >> 30));
        img.pixels[i + 2] = uint8_t(seed * 40);
        img.pixels[i + 3] = inside ? 255 : 0;
    }
    Bytes out;
    EncodePng(img, out);
    return out;
}

void WriteItems(int count)
{
    // Built once, before the loop, so encoding is not repeated per item. The five pictures are
    // dealt out in turn: with 200 items, each one serves 40.
    const std::vector<Bytes> pictures = {ReadSample("Star.png"), ReadSample("Mushroom.png"), ReadSample("Gem.png"), Detailed(1), Detailed(2)};
    Files::CreateFolder(ItemSaving::path());
    for (int i = 0; i < count; ++i) {
        ItemData d;
        d.itemName = "Bench item " + std::to_string(i);
        // The differing periods mix the properties: item 0 is an Energy crate with rebaking on,
        // item 3 a Props crate with it off.
        d.sampleName = i % 3 == 0 ? "Crate" : "Ball";
        d.itemCategory = i % 4 == 0 ? category::Energy : category::Props;
        d.pixelsPerUnit = 100;
        d.activeSelf = true;
        d.rebakeColliders = i % 2 == 0;
        d.texture = pictures[size_t(i) % pictures.size()];
        d.icon = d.texture;
        ItemSaving::WriteItemFile(ItemSaving::FileFor(ItemSaving::path(), "Bench " + std::to_string(i)), d);
    }
}

void BM_CustomItemsAtStart(benchmark::State& state)
{
    RegisterAllTypesOnce();
    test::TestWorld world;
    // The files are written before the scene loads, so they are already on disk when the world
    // starts its frames.
    WriteItems(int(state.range(0)));
    world.world().LoadSceneNow("Ground");
    world.Frames(2);
    ItemLoader* loader = ItemLoader::Instance;
    if (!loader) {
        state.SkipWithError("no item loader in the world");
        return;
    }
    // The two times start far above any real result so that the first pass replaces them.
    double ready = 1e9, decoded = 1e9, longestFrame = 0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        loader->ReInitializeItems();  // every file read, every cell made
        auto t1 = Clock::now();
        int n = 0;
        double longest = 0;
        // Decoding advances inside the world's frames, so the loop runs them until nothing is
        // pending. The cap ends it if the queue never drains, and decode_frames then reads 10000.
        while (loader->pendingDecodes() > 0 && n < 10000) {
            auto f0 = Clock::now();
            world.Frames(1);
            // Times the entire frame, including the world's other work, since that is the hitch a
            // player would notice.
            longest = std::max(longest, Ms(f0, Clock::now()));
            ++n;
        }
        auto t2 = Clock::now();
        // The two durations keep their best pass independently, so they may come from different
        // passes, while the longest frame and frame count describe the last pass only.
        ready = std::min(ready, Ms(t0, t1));
        decoded = std::min(decoded, Ms(t1, t2));
        longestFrame = longest;
        frames = n;
    }
    // Taken from the loader rather than the benchmark's argument, so it shows how many items were
    // really catalogued.
    state.counters["items"] = double(loader->items().size());
    state.counters["catalogue_ready_ms"] = ready;
    state.counters["pictures_decoded_ms"] = decoded;
    state.counters["decode_frames"] = frames;
    state.counters["longest_frame_ms"] = longestFrame;
}
// A fixed count of three passes bounds the run, as each pass reloads the items and decodes their
// pictures again.
BENCHMARK(BM_CustomItemsAtStart)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
