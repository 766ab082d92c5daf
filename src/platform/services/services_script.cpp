/*
 * Turns the words of one script line into a call on the file picker or the ads service. The first
 * word picks the branch. Callers must read the result together with `error`, because false alone
 * also covers a line that belongs to another layer.
 */
#include "platform/services/services_script.h"

#include <filesystem>

#include "platform/services/ads.h"
#include "platform/services/file_picker.h"

namespace plinthar {

bool RunServicesScriptCommand(const std::vector<std::string>& words, std::string& error)
{
    error.clear();
    if (words.empty()) return false;
    if (words[0] == "pick") {
        if (words.size() != 2) {
            error = "usage: pick FILE | pick cancel";
            return false;
        }
        // This word is taken before paths are, so a file really named cancel has to be given as
        // ./cancel.
        if (words[1] == "cancel") {
            FilePicker::QueueAnswer("");
        } else {
            // Relative paths are the script's, which runs from the source tree.
            std::error_code ec;
            auto p = std::filesystem::absolute(words[1], ec);
            FilePicker::QueueAnswer(ec ? words[1] : p.string());
        }
        return true;
    }
    if (words[0] == "ad") {
        if (words.size() != 2 || words[1] != "close") {
            error = "usage: ad close";
            return false;
        }
        if (!MobileAds::CloseShownAd()) {
            error = "ad close: no advertisement is on screen";
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace plinthar
