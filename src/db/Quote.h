#pragma once
// The one way a value enters a statement: single quotes inside the value are doubled, so the
// statement text is unchanged for ordinary values and no typed text can change what it does.
#include <string>
#include <string_view>

namespace db {

// The value with its single quotes doubled, to stand between the quotes of a fixed fragment:
// "where 公司编号='" + db::escape(code) + "'".
std::string escape(std::string_view value);
// The value between single quotes: "values(" + db::quote(code) + ")".
std::string quote(std::string_view value);
// The same, as N'value' when national: a server whose collation holds no Chinese reads the text of
// a national literal whole (the embedded engine takes N'value' as 'value').
std::string quote(std::string_view value, bool national);

}  // namespace db
