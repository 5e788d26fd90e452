#pragma once
// The sprite catalogue (CATALOGUE.md): every sprite of every atlas with its size and purpose, written
// from the same notes the painters give, so it never drifts from the art.
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"

namespace artgen {

class Catalogue {
public:
    static std::string Markdown(const std::vector<Atlas>& atlases);
};

} // namespace artgen
