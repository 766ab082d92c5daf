// Custom item files come from players (shared, downloaded, half-copied): any
// text must read as an item record or be refused with a message, never a
// crash. A text that reads writes back to a text that reads the same, and its
// pictures go through the decoder the loader uses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "creator/item_file.h"
#include "platform/services/png.h"

using namespace plinthar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ItemData item;
    std::string error;
    if (!ItemFromText(std::string_view(reinterpret_cast<const char*>(data), size), item, error)) return 0;
    const std::string text = ItemToText(item);
    ItemData again;
    if (!ItemFromText(text, again, error) || ItemToText(again) != text) std::abort();  // what we write we read back
    RgbaImage image;
    for (const Bytes* picture : {&item.icon, &item.texture}) DecodeImage(*picture, image, error);
    for (const Bytes* picture : item.entityData.pictures()) DecodeImage(*picture, image, error);
    return 0;
}
