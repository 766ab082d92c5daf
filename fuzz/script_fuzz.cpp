// Scripts are outside data: each line must split into words or give a clean
// error, and every word read as a number must come out finite and in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "platform/core/parse.h"

using namespace plinthar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::stringstream ss(std::string(reinterpret_cast<const char*>(data), size));
    std::string line, error;
    std::vector<std::string> words;
    while (std::getline(ss, line)) {
        if (!ScriptRunner::Split(line, words, error)) continue;
        for (const std::string& w : words) {
            if (auto f = ParseFloat(w); f && !std::isfinite(*f)) std::abort();
            if (auto f = ParseFloatIn(w, -1e6f, 1e6f); f && std::fabs(*f) > 1e6f) std::abort();
            if (auto i = ParseInt(w, 0, 1000); i && (*i < 0 || *i > 1000)) std::abort();
        }
    }
    return 0;
}
