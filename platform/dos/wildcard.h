// DOS wildcard patterns ("*.MVT", "A?C.*") matched against host file names.
#pragma once
#include <string>

namespace pc {

// Case-insensitive. A pattern with a dot matches the name's base and extension separately
// (split at their last dots), so "*.*" also matches a name without extension and "*.MVT" does
// not match "a.mvt.bak". A pattern without a dot is matched against the whole name, so "A*"
// finds "alpha.mvt" as long host names want. `*` matches any run of characters, `?` one
// character, or none once the name part has ended ("DEMO????.MVT" matches "DEMO.MVT").
bool matchesWildcard(const std::string& pattern, const std::string& name);

} // namespace pc
