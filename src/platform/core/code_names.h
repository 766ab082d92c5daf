#pragma once
// Names that code looks up as strings: a component type of a folder higher up
// (or not built yet), a field read or an operation run through the registry.
// Each is written as a checked literal where it is used:
//
//   item.GetComponent("Activate"_type)
//   Registry::Invoke(activation, "Activate.CallActivate"_op)   // runs "CallActivate"
//   FieldOf<bool>(timer, "TimerBehaviour.isEnabled"_field)     // reads "isEnabled"
//
// A field or operation literal names its type before the dot; the value is the
// part after it. Every literal of the code linked in is noted when the program
// starts, and the name check (CheckNames) reports each one that does not
// resolve, so a typo is found at start-up instead of quietly doing nothing.
// A test reads the literals from the source as well, so code that nothing
// links in yet is checked too.
#include <cstddef>
#include <string_view>
#include <vector>

namespace plinthar {

enum class CodeNameKind { Type, Field, Operation };

struct CodeName {
    CodeNameKind kind;
    std::string_view type;    // the type named, or the owner of the field or operation
    std::string_view member;  // the field or operation; empty for a type
};

/// Every name written as a checked literal anywhere in the program.
const std::vector<CodeName>& CodeNames();

namespace detail {
template <size_t N> struct NameLiteral {
    char text[N];
    constexpr NameLiteral(const char (&s)[N])
    {
        for (size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
    /// Where the first '.' is, or N - 1 without one. A plain loop: GCC's
    /// sanitizer builds cannot fold string_view::find in a static_assert.
    constexpr size_t Dot() const
    {
        for (size_t i = 0; i + 1 < N; ++i)
            if (text[i] == '.') return i;
        return N - 1;
    }
    constexpr bool HasDot() const { return Dot() != N - 1; }
    constexpr std::string_view member() const { return HasDot() ? std::string_view(text + Dot() + 1, N - 2 - Dot()) : view(); }
};
bool NoteCodeName(CodeNameKind kind, std::string_view text);
template <CodeNameKind K, NameLiteral S> struct CodeNameNote {
    static inline const bool noted = NoteCodeName(K, S.view());
};
}  // namespace detail

/// A component or record type named in code: "Activate"_type.
template <detail::NameLiteral S> std::string_view operator""_type()
{
    (void)detail::CodeNameNote<CodeNameKind::Type, S>::noted;
    return S.view();
}
/// A field of a type: "TimerBehaviour.isEnabled"_field is "isEnabled".
template <detail::NameLiteral S> std::string_view operator""_field()
{
    static_assert(S.HasDot(), "a field literal reads \"Type.field\"");
    (void)detail::CodeNameNote<CodeNameKind::Field, S>::noted;
    return S.member();
}
/// An operation of a type: "Display.NextData"_op is "NextData".
template <detail::NameLiteral S> std::string_view operator""_op()
{
    static_assert(S.HasDot(), "an operation literal reads \"Type.Operation\"");
    (void)detail::CodeNameNote<CodeNameKind::Operation, S>::noted;
    return S.member();
}

}  // namespace plinthar
