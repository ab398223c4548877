#pragma once

#include <map>
#include <string>

namespace torvane::test {

// An archive's bytes, from its entries' names and contents. A name that ends in '/' is a folder.
std::string MakeZip(const std::map<std::string, std::string>& entries,
                    const std::string& password = "");

}  // namespace torvane::test
