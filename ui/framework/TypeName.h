#pragma once
#include <string>
#include <typeinfo>

namespace UIFramework {

// The readable, namespace-qualified name of a type.
std::string TypeName(const std::type_info& type);

}  // namespace UIFramework
