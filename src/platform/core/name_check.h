#pragma once
// The start-up name check: every type, field, operation and enumeration value
// that code or data names as a string has to resolve. Run by a test over the
// real assets and code, at start-up in debug builds, and with --check-names.
#include <string>
#include <string_view>
#include <vector>

namespace plinthar {

/// A type that code already names but a folder higher up the stack has not
/// built yet (a device, the fire): code looking for it finds nothing until then.
struct LaterType {
    std::string_view name;
    std::string_view folder;  // the folder that will build it ("devices")
};

/// Every problem found, one line each (empty when all is well):
/// - registration problems (Registry::Problems) and fields whose enumeration or
///   record type is not registered;
/// - checked literals in code ("X"_type, "X.f"_field, "X.Op"_op) that do not
///   resolve, unless X is listed in `later`; an entry of `later` that is
///   registered by now is a problem too (the list has to shrink as folders come);
/// - template files that did not load (unknown component, field or enumeration
///   value ...), and fields naming an operation or a type that does not resolve;
/// - the same for every scene file (needs a world; scene objects are built
///   without waking and freed again), and build-order entries naming no scene.
/// Templates must be loaded first (Templates::LoadAll).
std::vector<std::string> CheckNames(const std::vector<LaterType>& later);

struct CodeName;
/// The code part of the check for a given list of names (CheckNames takes
/// CodeNames(), the literals of the code linked into the program; a test reads
/// them from the source, so code not linked in yet is checked too).
std::vector<std::string> CheckCodeNames(const std::vector<CodeName>& names, const std::vector<LaterType>& later);

}  // namespace plinthar
