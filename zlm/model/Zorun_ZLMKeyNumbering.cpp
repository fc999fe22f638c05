/*
 * Formats the lines of the dependency dumps, such as "A <-- {B, C}" for name A, arrow "<--" and
 * used names B and C.
 */
#include "zlm/model/Zorun_ZLMKeyNumbering.h"

#include "core/foundation/Zorun_TextHelpers.h"

namespace Zorun {

void writeZLMDependencyLine(std::ostream& out, const std::string& name, const std::string& arrow,
                            const std::vector<std::string>& usedNames) {
    out << name << ' ' << arrow << " {" << join(usedNames, ", ") << "}\n";
}

void writeZLMOrderLine(std::ostream& out, const std::string& title, const std::vector<std::string>& names) {
    out << title << join(names, ", ") << '\n';
}

}  // namespace Zorun
