#pragma once

#include "framework/data/DataField.h"

#include <QString>
#include <memory>
#include <vector>

// A client dataset's filter expression, compiled against its fields:
//   FIELD = 'text'   FIELD <> 12   FIELD >= 1.5   (=, <>, !=, <, >, <=, >=)
//   FIELD = 'abc*'   a trailing * in a quoted text: the field starts with abc
//   FIELD LIKE '12.3%'   SQL pattern: % any text, _ any one character
//   FIELD IN ('15', '34')   FIELD IS NULL   FIELD IS NOT NULL
//   AND, OR, NOT and parentheses; keywords and field names in any case;
//   a field name may be written [NAME].
// Texts compare case-sensitively. A literal is taken in the field's type
// ("MES = 1" on a text field compares with the text "1"). A comparison with
// a NULL field is neither true nor false: NULL never equals, differs from,
// or orders against a value, and NOT of such a comparison does not pass
// either.
class DataSetFilter
{
public:
    DataSetFilter() = default;

    // Throws DataSetError naming the fault (unknown field, bad syntax, a
    // literal that does not fit the field's type).
    static DataSetFilter compile(const QString &text, const std::vector<FieldDef> &fields);

    bool isEmpty() const { return !m_root; }
    // An empty filter passes every row.
    bool matches(const std::vector<DbValue> &row) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
};
