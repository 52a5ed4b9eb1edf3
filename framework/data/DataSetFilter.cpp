/*
 * Compiles a row filter written as text into a tree of conditions and tests rows against it. The
 * text is split into tokens, a recursive-descent parser turns them into nodes, resolving field
 * names to row indexes and converting constants to the field's type, and evaluation then walks the
 * tree for a row. Errors in the text surface as DataSetError while compiling. A row must hold its
 * values in the order of the field list given at compile time, because the tree keeps indexes and
 * not names. Nulls give a third truth value, and a row passes only when the whole condition is
 * true.
 */
#include "framework/data/DataSetFilter.h"

#include <QRegularExpression>
#include <optional>

namespace {

// Three-valued logic in the SQL manner: comparing a null gives Unknown, which is kept apart from
// False so that a surrounding NOT cannot turn it into True.
enum class Truth { False, True, Unknown };

Truth operator!(Truth t)
{
    return t == Truth::Unknown ? t : (t == Truth::True ? Truth::False : Truth::True);
}

Truth truth(bool b)
{
    return b ? Truth::True : Truth::False;
}

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// One side of a comparison: a field of the row or a constant.
struct Operand
{
    int field = -1;          // index into the row, or -1 for a constant
    DbValue constant;        // a constant as written (Text or Decimal) or as coerced
    QString source;          // the constant's text as written
    // Tells an unquoted 5 from a quoted '5'. The difference decides how the constant is converted,
    // and whether it may serve as a LIKE pattern or a prefix ending in *.
    bool isNumberLiteral = false;
};

struct Token
{
    enum Kind { End, Ident, String, Number, Symbol } kind = End;
    QString text;
    int pos = 0;
};

// Takes a position counted from 0 and reports it counted from 1. It does not return, so callers
// need no recovery path after it.
[[noreturn]] void syntaxError(const QString &filter, const QString &what, int pos)
{
    throw DataSetError(QStringLiteral("Invalid filter \"%1\": %2 at position %3").arg(filter, what).arg(pos + 1));
}

// The list ends with an End token, which lets the parser look at the current token without
// checking for the end of the vector. That token's position is the text length, so "A =" reports
// its missing operand at position 4.
std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    int i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == u'\'' || c == u'"') {
            const QChar quote = c;
            t.kind = Token::String;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                if (s[i] == quote) {
                    // A doubled quote stands for one quote character: 'D''AVILA' gives D'AVILA.
                    // The other kind of quote needs no doubling, so "D'AVILA" gives the same text.
                    if (i + 1 < s.size() && s[i + 1] == quote) {
                        t.text += quote;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                t.text += s[i++];
            }
            if (!closed)
                syntaxError(s, QStringLiteral("unterminated text"), t.pos);
        } else if (c == u'[') {
            // Brackets allow field names with spaces or symbols, such as [UNIT PRICE]. Everything
            // up to the first ] is the name, with outer spaces dropped.
            t.kind = Token::Ident;
            const int close = s.indexOf(u']', i);
            if (close < 0)
                syntaxError(s, QStringLiteral("missing ]"), i);
            t.text = s.mid(i + 1, close - i - 1).trimmed();
            i = close + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < s.size() && s[i + 1].isDigit())) {
            // Digits and points are gathered without checking their form; Decimal::parse judges
            // the result when the operand is read. A minus sign is a separate symbol, joined to
            // the number by operand().
            t.kind = Token::Number;
            while (i < s.size() && (s[i].isDigit() || s[i] == u'.'))
                t.text += s[i++];
        } else if (c.isLetter() || c == u'_') {
            t.kind = Token::Ident;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_' || s[i] == u'$'))
                t.text += s[i++];
        } else {
            t.kind = Token::Symbol;
            // The two-character operators are tried first; otherwise <= would be read as <
            // followed by =, and the parser would fail on the second symbol.
            const QString two = s.mid(i, 2);
            if (two == u"<>" || two == u"<=" || two == u">=" || two == u"!=") {
                t.text = two;
                i += 2;
            } else if (QStringLiteral("=<>(),-").contains(c)) {
                t.text = c;
                ++i;
            } else {
                syntaxError(s, QStringLiteral("unexpected character '%1'").arg(c), i);
            }
        }
        out.push_back(t);
    }
    Token end;
    end.pos = static_cast<int>(s.size());
    out.push_back(end);
    return out;
}

// A Double on either side makes both be compared as doubles. Without one, the values are compared
// as decimals, which keeps the comparison out of binary floating point.
int compareNumbers(const DbValue &a, const DbValue &b)
{
    if (a.type() == DbValue::Type::Double || b.type() == DbValue::Type::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const auto o = a.toDecimal() <=> b.toDecimal();
    return o < 0 ? -1 : (o > 0 ? 1 : 0);
}

bool isNumber(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Integer:
    case DbValue::Type::Decimal:
    case DbValue::Type::Double: return true;
    default: return false;
    }
}

} // namespace

// One condition or connective of the tree. The kind decides which members count: And and Or use
// both children, Not uses left alone, and the other kinds are leaves that read a and, for Compare,
// b.
struct DataSetFilter::Node
{
    enum Kind { And, Or, Not, Compare, Prefix, Like, In, IsNull } kind = Compare;
    std::shared_ptr<const Node> left, right;
    Op op = Op::Eq;
    Operand a, b;
    FieldType type = FieldType::String; // comparison type when a field is involved
    QString text;                       // prefix of a Prefix node
    QRegularExpression pattern;         // Like
    std::vector<DbValue> list;          // In
    bool negate = false;                // Prefix (<>), Like (NOT LIKE), In (NOT IN), IsNull (IS NOT NULL)

    Truth eval(const std::vector<DbValue> &row) const;
};

namespace {

// The index is not checked against the row, so a row shorter than the compiled field list must not
// be passed. The result refers to the row or to the node and is valid as long as they are.
const DbValue &valueOf(const Operand &o, const std::vector<DbValue> &row)
{
    return o.field >= 0 ? row[static_cast<std::size_t>(o.field)] : o.constant;
}

class Parser
{
public:
    // Tokenizing happens here, so an unterminated text or a stray character throws before parse()
    // is called. The text and field list are held by reference and must outlive the parser.
    Parser(const QString &text, const std::vector<FieldDef> &fields)
        : m_text(text), m_fields(fields), m_tokens(tokenize(text)) {}

    std::shared_ptr<const DataSetFilter::Node> parse()
    {
        auto root = orExpr();
        // A complete condition may be followed by leftovers, as in "A = 1 B = 2", where orExpr()
        // stops at B. Without this check the rest would be ignored silently.
        if (peek().kind != Token::End)
            syntaxError(m_text, QStringLiteral("unexpected \"%1\"").arg(peek().text), peek().pos);
        return root;
    }

private:
    using NodeP = std::shared_ptr<const DataSetFilter::Node>;
    using Node = DataSetFilter::Node;

    const Token &peek() const { return m_tokens[m_pos]; }
    Token take() { return m_tokens[m_pos++]; }
    // Keywords are ordinary Ident tokens, compared without regard to case, and gain their meaning
    // only at the places where the grammar asks for them.
    bool isKeyword(const char *word) const
    {
        return peek().kind == Token::Ident && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *sym) const { return peek().kind == Token::Symbol && peek().text == QLatin1String(sym); }
    void expectSymbol(const char *sym)
    {
        if (!isSymbol(sym))
            syntaxError(m_text, QStringLiteral("expected \"%1\"").arg(QLatin1String(sym)), peek().pos);
        ++m_pos;
    }

    NodeP binary(Node::Kind kind, NodeP l, NodeP r)
    {
        auto n = std::make_shared<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // Lowest precedence: each side is a full AND chain, so A=1 OR B=2 AND C=3 becomes Or(A=1,
    // And(B=2, C=3)). Repeated ORs nest to the left.
    NodeP orExpr()
    {
        NodeP l = andExpr();
        while (isKeyword("OR")) {
            ++m_pos;
            l = binary(Node::Or, l, andExpr());
        }
        return l;
    }

    NodeP andExpr()
    {
        NodeP l = notExpr();
        while (isKeyword("AND")) {
            ++m_pos;
            l = binary(Node::And, l, notExpr());
        }
        return l;
    }

    // NOT covers the whole comparison or parenthesis after it but no following AND: NOT A=1 AND
    // B=2 is And(Not(A=1), B=2). The recursion accepts repeated NOTs.
    NodeP notExpr()
    {
        if (isKeyword("NOT")) {
            ++m_pos;
            return binary(Node::Not, notExpr(), nullptr);
        }
        return primary();
    }

    Operand operand()
    {
        const Token t = take();
        Operand o;
        o.source = t.text;
        switch (t.kind) {
        case Token::Ident: {
            // Names match without regard to case. The loop does not stop at a match, so if two
            // fields share a name the last one is taken.
            for (std::size_t i = 0; i < m_fields.size(); ++i)
                if (m_fields[i].name.compare(t.text, Qt::CaseInsensitive) == 0)
                    o.field = static_cast<int>(i);
            if (o.field < 0)
                throw DataSetError(QStringLiteral("Invalid filter \"%1\": field '%2' not found").arg(m_text, t.text));
            return o;
        }
        case Token::String: o.constant = t.text; return o;
        case Token::Number: {
            const auto d = Decimal::parse(t.text);
            if (!d)
                syntaxError(m_text, QStringLiteral("invalid number \"%1\"").arg(t.text), t.pos);
            o.constant = *d;
            o.isNumberLiteral = true;
            return o;
        }
        case Token::Symbol:
            // A minus is accepted only directly before a number token. The sign goes into both the
            // decimal and the source text, because constantFor() works from the source of a number
            // literal.
            if (t.text == u"-" && peek().kind == Token::Number) {
                Operand n = operand();
                n.constant = -n.constant.toDecimal();
                n.source.prepend(u'-');
                return n;
            }
            [[fallthrough]];
        case Token::End: break;
        }
        syntaxError(m_text, t.kind == Token::End ? QStringLiteral("unexpected end") : QStringLiteral("unexpected \"%1\"").arg(t.text), t.pos);
    }

    // The constant in the type of the field it is compared with.
    DbValue constantFor(const Operand &c, const FieldDef &field)
    {
        // A text field takes the constant exactly as written, so CODE = 007 looks for "007" and
        // not "7".
        if (field.isText())
            return c.source;
        try {
            return field.coerce(c.isNumberLiteral ? DbValue(c.source) : c.constant);
        } catch (const DataSetError &e) {
            throw DataSetError(QStringLiteral("Invalid filter \"%1\": %2").arg(m_text, e.message()));
        }
    }

    NodeP primary()
    {
        // Parentheses group conditions, not values: (A = 1) is accepted, while (A) = 1 fails
        // because a comparison is expected after A inside them.
        if (isSymbol("(")) {
            ++m_pos;
            NodeP inner = orExpr();
            expectSymbol(")");
            return inner;
        }
        Operand a = operand();
        auto n = std::make_shared<Node>();
        if (isKeyword("IS")) {
            ++m_pos;
            n->kind = Node::IsNull;
            if (isKeyword("NOT")) {
                ++m_pos;
                n->negate = true;
            }
            if (!isKeyword("NULL"))
                syntaxError(m_text, QStringLiteral("expected NULL"), peek().pos);
            ++m_pos;
            n->a = a;
            return n;
        }
        bool negate = false;
        // This NOT follows the operand, as in A NOT IN (1, 2), and is stored as the node's negate
        // flag. A NOT in front of a condition has already been taken by notExpr().
        if (isKeyword("NOT")) {
            ++m_pos;
            negate = true;
            if (!isKeyword("IN") && !isKeyword("LIKE"))
                syntaxError(m_text, QStringLiteral("expected IN or LIKE"), peek().pos);
        }
        if (isKeyword("IN")) {
            ++m_pos;
            // The field's type drives the conversion of the list constants, so a constant cannot
            // stand before IN.
            requireField(a);
            const FieldDef &f = m_fields[static_cast<std::size_t>(a.field)];
            n->kind = Node::In;
            n->negate = negate;
            n->a = a;
            n->type = f.type;
            expectSymbol("(");
            // At least one constant is required: for an empty list or after a trailing comma,
            // operand() meets the closing parenthesis and throws.
            for (;;) {
                const Operand c = operand();
                if (c.field >= 0)
                    syntaxError(m_text, QStringLiteral("a list holds constants only"), peek().pos);
                n->list.push_back(constantFor(c, f));
                if (isSymbol(",")) {
                    ++m_pos;
                    continue;
                }
                expectSymbol(")");
                break;
            }
            return n;
        }
        if (isKeyword("LIKE")) {
            ++m_pos;
            requireField(a);
            const Operand p = operand();
            if (p.field >= 0 || p.isNumberLiteral)
                syntaxError(m_text, QStringLiteral("LIKE needs a quoted pattern"), peek().pos);
            QString rx;
            // Only % and _ are wildcards; other characters are escaped to stand for themselves.
            // 'A.%' becomes A\..* and so needs a real point after the A.
            for (const QChar ch : p.source)
                rx += ch == u'%' ? QStringLiteral(".*") : ch == u'_' ? QStringLiteral(".") : QRegularExpression::escape(QString(ch));
            n->kind = Node::Like;
            n->negate = negate;
            n->a = a;
            n->type = m_fields[static_cast<std::size_t>(a.field)].type;
            // Anchoring makes the pattern cover the whole text, so 'A%' does not match "BA". The
            // dot option lets % run across line breaks, and matching is case-sensitive.
            n->pattern = QRegularExpression(QRegularExpression::anchoredPattern(rx),
                                            QRegularExpression::DotMatchesEverythingOption);
            return n;
        }
        static const std::pair<const char *, Op> ops[] = {{"=", Op::Eq}, {"<>", Op::Ne}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                          {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
        for (const auto &[sym, op] : ops) {
            if (!isSymbol(sym))
                continue;
            ++m_pos;
            Operand b = operand();
            return comparison(a, op, b);
        }
        if (peek().kind == Token::End)
            syntaxError(m_text, QStringLiteral("unexpected end"), peek().pos);
        syntaxError(m_text, QStringLiteral("expected a comparison after \"%1\"").arg(a.source), peek().pos);
    }

    void requireField(const Operand &a)
    {
        if (a.field < 0)
            syntaxError(m_text, QStringLiteral("a field name must come first"), peek().pos);
    }

    NodeP comparison(Operand a, Op op, Operand b)
    {
        auto n = std::make_shared<Node>();
        // After the swap, a comparison between a field and a constant has the field on the left,
        // so the code below handles one order. Two constants skip both branches and are compared
        // as they were parsed.
        if (a.field < 0 && b.field >= 0) {
            // "1 < FIELD" is "FIELD > 1"
            std::swap(a, b);
            op = op == Op::Lt ? Op::Gt : op == Op::Gt ? Op::Lt : op == Op::Le ? Op::Ge : op == Op::Ge ? Op::Le : op;
        }
        if (a.field >= 0 && b.field < 0) {
            const FieldDef &f = m_fields[static_cast<std::size_t>(a.field)];
            n->type = f.type;
            // 'abc*': the field's text starts with abc
            if (!b.isNumberLiteral && b.source.endsWith(u'*') && (op == Op::Eq || op == Op::Ne)) {
                n->kind = Node::Prefix;
                n->negate = op == Op::Ne;
                n->a = a;
                n->text = b.source.chopped(1);
                return n;
            }
            // Converting here, once, means a constant that the field's type rejects fails at
            // compile time and not while rows are being tested.
            b.constant = constantFor(b, f);
        } else if (a.field >= 0 && b.field >= 0) {
            const FieldDef &fa = m_fields[static_cast<std::size_t>(a.field)];
            const FieldDef &fb = m_fields[static_cast<std::size_t>(b.field)];
            // Two fields can be compared when their types are equal, both are numeric or both are
            // text. Other pairs are refused here because eval() has no sensible order for them.
            if (fa.type != fb.type && !(fa.isNumeric() && fb.isNumeric()) && !(fa.isText() && fb.isText()))
                throw DataSetError(QStringLiteral("Invalid filter \"%1\": fields '%2' and '%3' cannot be compared")
                                       .arg(m_text, fa.name, fb.name));
            n->type = fa.type;
        }
        n->kind = Node::Compare;
        n->op = op;
        n->a = a;
        n->b = b;
        return n;
    }

    const QString &m_text;
    const std::vector<FieldDef> &m_fields;
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
};

} // namespace

Truth DataSetFilter::Node::eval(const std::vector<DbValue> &row) const
{
    switch (kind) {
    case And: {
        const Truth l = left->eval(row);
        // One False settles an AND even if the other side is Unknown. An Unknown left side
        // therefore still needs the right side evaluated: Unknown AND False is False, but Unknown
        // AND True is Unknown.
        if (l == Truth::False)
            return l;
        const Truth r = right->eval(row);
        if (r == Truth::False)
            return r;
        return l == Truth::True && r == Truth::True ? Truth::True : Truth::Unknown;
    }
    case Or: {
        const Truth l = left->eval(row);
        // The mirror of And: one True settles the result, and Unknown OR False stays Unknown.
        if (l == Truth::True)
            return l;
        const Truth r = right->eval(row);
        if (r == Truth::True)
            return r;
        return l == Truth::False && r == Truth::False ? Truth::False : Truth::Unknown;
    }
    case Not: return !left->eval(row);
    // The one test that gives True or False for a null. For IS NOT NULL on a null value, true !=
    // true yields False.
    case IsNull: return truth(valueOf(a, row).isNull() != negate);
    case Prefix:
    case Like:
    case In: {
        const DbValue &v = valueOf(a, row);
        // This comes before negate is applied, so a null field passes neither IN nor NOT IN, and
        // neither LIKE nor NOT LIKE.
        if (v.isNull())
            return Truth::Unknown;
        bool hit = false;
        if (kind == Prefix) {
            // Values not held as text are tested in their display form, obtained through a
            // temporary field definition that carries only the type.
            const QString s = v.type() == DbValue::Type::Text ? v.toString() : FieldDef{QString(), type}.displayText(v);
            hit = s.startsWith(text);
        } else if (kind == Like) {
            const QString s = v.type() == DbValue::Type::Text ? v.toString() : FieldDef{QString(), type}.displayText(v);
            hit = pattern.match(s).hasMatch();
        } else {
            // Null constants in the list count as no match, not as Unknown. For String fields,
            // equality under compareFieldValues() is not enough: the texts must also be identical.
            for (const DbValue &c : list)
                if (!c.isNull() && compareFieldValues(v, c, type) == 0 && (type != FieldType::String || v.toString() == c.toString()))
                    hit = true;
        }
        return truth(hit != negate);
    }
    case Compare: {
        const DbValue &x = valueOf(a, row);
        const DbValue &y = valueOf(b, row);
        if (x.isNull() || y.isNull())
            return Truth::Unknown;
        int c = 0;
        if (isNumber(x) && isNumber(y))
            c = compareNumbers(x, y);
        else if (x.type() == DbValue::Type::Text || y.type() == DbValue::Type::Text)
            c = op == Op::Eq || op == Op::Ne ? (x.toString() == y.toString() ? 0 : 1) : compareText(x.toString(), y.toString());
        else
            c = compareFieldValues(x, y, type);
        switch (op) {
        case Op::Eq: return truth(c == 0);
        case Op::Ne: return truth(c != 0);
        case Op::Lt: return truth(c < 0);
        case Op::Gt: return truth(c > 0);
        case Op::Le: return truth(c <= 0);
        case Op::Ge: return truth(c >= 0);
        }
    }
    }
    return Truth::Unknown;
}

DataSetFilter DataSetFilter::compile(const QString &text, const std::vector<FieldDef> &fields)
{
    DataSetFilter f;
    // Blank text leaves the filter without a tree, which matches() treats as accepting every row.
    if (text.trimmed().isEmpty())
        return f;
    Parser p(text, fields);
    f.m_root = p.parse();
    return f;
}

bool DataSetFilter::matches(const std::vector<DbValue> &row) const
{
    // Unknown counts as a rejection. With PRICE null, both PRICE > 10 and NOT PRICE > 10 leave the
    // row out; PRICE IS NULL is needed to select it.
    return !m_root || m_root->eval(row) == Truth::True;
}
