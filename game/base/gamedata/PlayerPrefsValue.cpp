/*
 * Turns compiler type info into a short name for log lines: the type's name is demangled, then cut
 * down to what follows its outer namespaces. If demangling fails, the raw name goes through the
 * same cut.
 */
#include "game/base/gamedata/PlayerPrefsValue.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Korvan::GameData::PPSave {
namespace {

struct FreeDeleter {
    // The demangler allocates its result with malloc, so it has to be released with free, not
    // delete.
    void operator()(char* text) const { std::free(text); }
};

// Drops the qualifiers before the last "::" outside template arguments and parentheses:
// "Korvan::Analytics::AnalitycData" -> "AnalitycData", "ns::Box<ns::Item>" -> "Box<ns::Item>".
std::string WithoutNamespaces(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        // A "::" inside brackets belongs to an argument: in "ns::Box<ns::Item>" only the first
        // one, at depth 0, moves start, to 4.
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, FreeDeleter> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status));
    return WithoutNamespaces(status == 0 && demangled ? std::string(demangled.get())
                                                      : std::string(type.name()));
}

}  // namespace Korvan::GameData::PPSave
