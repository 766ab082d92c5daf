/*
 * Gathers the names noted by code literals into one list, in the order they are noted.
 */
#include "platform/core/code_names.h"

namespace plinthar {

namespace {
std::vector<CodeName>& names()
{
    // A local static is built on first use, so notes made by other files' static initialisers find
    // it ready.
    static std::vector<CodeName> n;
    return n;
}
}  // namespace

const std::vector<CodeName>& CodeNames() { return names(); }

namespace detail {
bool NoteCodeName(CodeNameKind kind, std::string_view text)
{
    size_t dot = text.find('.');
    if (kind == CodeNameKind::Type || dot == std::string_view::npos) names().push_back({kind, text, {}});
    else names().push_back({kind, text.substr(0, dot), text.substr(dot + 1)});
    return true;
}
}  // namespace detail

}  // namespace plinthar
