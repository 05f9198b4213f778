// The tokenizer and the rewriting of Jet statements: quoted text and bracketed names are single
// tokens, so no rewrite ever reaches inside them, and each SELECT level handles its own TOP.
// A single-table SELECT also gets its rowid and primary key as last columns, which makes it updatable.
#include "platform/dao/JetSql.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/JetDate.h"

#include <QList>

namespace {

enum class Kind {
    Space,
    Word,
    Number,
    Text,
    JetText,
    Name,
    Date,
    Param,
    Variable,
    Open,
    Close,
    Comma,
    Semicolon,
    Dot,
    Other
};

struct Token
{
    Kind kind;
    QStringView text;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

// The text between a token's delimiters, with doubled delimiters made single.
QString innerText(QStringView token, QChar delimiter)
{
    QString inner = token.mid(1, token.size() - 2).toString();
    if (delimiter != u']')
        inner.replace(QString(2, delimiter), QString(delimiter));
    return inner;
}

class Tokenizer
{
public:
    Tokenizer(QStringView text, const QString& source) : mText(text), mSource(source) {}

    QList<Token> tokens()
    {
        QList<Token> result;
        while (mPos < mText.size())
            result.append(next());
        return result;
    }

private:
    Token next()
    {
        const qsizetype start = mPos;
        const QChar c = mText[mPos];
        if (c.isSpace()) {
            while (mPos < mText.size() && mText[mPos].isSpace())
                ++mPos;
            return make(Kind::Space, start);
        }
        switch (c.unicode()) {
        case u'\'': return quoted(Kind::Text, u'\'', "Syntax error in string in query expression '%1'.");
        case u'"': return quoted(Kind::JetText, u'"', "Syntax error in string in query expression '%1'.");
        case u'[': return closedBy(Kind::Name, u']', "Invalid bracketing of name '%1'.");
        case u'#': return closedBy(Kind::Date, u'#', "Syntax error in date in query expression '%1'.");
        case u'?': return single(Kind::Param);
        case u'(': return single(Kind::Open);
        case u')': return single(Kind::Close);
        case u',': return single(Kind::Comma);
        case u';': return single(Kind::Semicolon);
        default: break;
        }
        if (c.isDigit() || (c == u'.' && mPos + 1 < mText.size() && mText[mPos + 1].isDigit()))
            return number();
        if (c == u'.')
            return single(Kind::Dot);
        if (c == u'@' && mText.mid(mPos).startsWith(u"@@")) {
            mPos += 2;
            while (mPos < mText.size() && isWordChar(mText[mPos]))
                ++mPos;
            return make(Kind::Variable, start);
        }
        if (isWordChar(c)) {
            while (mPos < mText.size() && isWordChar(mText[mPos]))
                ++mPos;
            return make(Kind::Word, start);
        }
        static const QStringView pairs[] = {u"<>", u"<=", u">=", u"!=", u"||", u"=="};
        for (QStringView pair : pairs) {
            if (mText.mid(mPos).startsWith(pair)) {
                mPos += 2;
                return make(Kind::Other, start);
            }
        }
        return single(Kind::Other);
    }

    Token make(Kind kind, qsizetype start) const { return {kind, mText.mid(start, mPos - start)}; }

    Token single(Kind kind)
    {
        ++mPos;
        return make(kind, mPos - 1);
    }

    Token number()
    {
        const qsizetype start = mPos;
        while (mPos < mText.size() && (mText[mPos].isDigit() || mText[mPos] == u'.'))
            ++mPos;
        if (mPos < mText.size() && (mText[mPos] == u'e' || mText[mPos] == u'E')) {
            qsizetype p = mPos + 1;
            if (p < mText.size() && (mText[p] == u'+' || mText[p] == u'-'))
                ++p;
            if (p < mText.size() && mText[p].isDigit()) {
                mPos = p;
                while (mPos < mText.size() && mText[mPos].isDigit())
                    ++mPos;
            }
        }
        return make(Kind::Number, start);
    }

    // A token that ends at the next `delimiter`, where a doubled delimiter stands for one.
    Token quoted(Kind kind, QChar delimiter, const char* error)
    {
        const qsizetype start = mPos++;
        while (mPos < mText.size()) {
            if (mText[mPos] == delimiter) {
                if (mPos + 1 < mText.size() && mText[mPos + 1] == delimiter) {
                    mPos += 2;
                    continue;
                }
                ++mPos;
                return make(kind, start);
            }
            ++mPos;
        }
        throw fail(error, start);
    }

    Token closedBy(Kind kind, QChar delimiter, const char* error)
    {
        const qsizetype start = mPos;
        const qsizetype end = mText.indexOf(delimiter, mPos + 1);
        if (end < 0)
            throw fail(error, start);
        mPos = end + 1;
        return make(kind, start);
    }

    ComError fail(const char* error, qsizetype start) const
    {
        return DaoError::make(DaoError::SyntaxError, mSource,
                              QString::fromLatin1(error).arg(mText.mid(start).toString()));
    }

    QStringView mText;
    const QString& mSource;
    qsizetype mPos = 0;
};

bool isWord(const Token& token, QStringView word)
{
    return token.kind == Kind::Word && token.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool isAnyWord(const Token& token, std::initializer_list<QStringView> words)
{
    for (QStringView word : words) {
        if (isWord(token, word))
            return true;
    }
    return false;
}

bool significant(const Token& token)
{
    return token.kind != Kind::Space;
}

// One level of parentheses: each may hold a SELECT with its own TOP.
struct Level
{
    bool topAllowed = false;
    QString limit;
};

class Translator
{
public:
    Translator(QList<Token> tokens, const QString& source) : mTokens(std::move(tokens)), mSource(source) {}

    JetSql::Statement run()
    {
        JetSql::Statement result;
        QList<Level> levels(1);
        // Depth-0 tokens (by index) and where each begins in the output, for the shape test.
        QList<qsizetype> outer;
        QList<qsizetype> outerAt;
        for (qsizetype i = 0; i < mTokens.size(); ++i) {
            const Token& t = mTokens[i];
            if (t.kind == Kind::Semicolon && levels.size() == 1) {
                for (qsizetype j = i + 1; j < mTokens.size(); ++j)
                    result.several = result.several || significant(mTokens[j]);
                break;
            }
            if (significant(t) && levels.size() == 1) {
                outer.append(i);
                outerAt.append(mOut.size());
            }
            Level& level = levels.last();
            const bool topAllowed = level.topAllowed;
            if (significant(t))
                level.topAllowed = false;
            switch (t.kind) {
            case Kind::Word:
                if (isWord(t, u"SELECT") || (topAllowed && isAnyWord(t, {u"DISTINCT", u"ALL"}))) {
                    level.topAllowed = true;
                } else if (topAllowed && isWord(t, u"TOP")) {
                    i = top(i, level);
                    continue;
                } else if (isAnyWord(t, {u"TRUE", u"FALSE"}) && !nextIs(i, Kind::Open) && !previousIs(i, Kind::Dot)) {
                    mOut += isWord(t, u"TRUE") ? QStringLiteral("-1") : QStringLiteral("0");
                    continue;
                }
                break;
            case Kind::Open: levels.append(Level()); break;
            case Kind::Close:
                if (levels.size() > 1) {
                    appendLimit(levels.last());
                    levels.removeLast();
                }
                break;
            case Kind::Name:
                mOut += u'"' + innerText(t.text, u']').replace(u'"', QStringLiteral("\"\"")) + u'"';
                continue;
            case Kind::JetText:
                mOut += u'\'' + innerText(t.text, u'"').replace(u'\'', QStringLiteral("''")) + u'\'';
                continue;
            case Kind::Date: mOut += u'\'' + dateText(t.text) + u'\''; continue;
            case Kind::Variable:
                // The number the connection's own last insert was given, whatever other
                // connections insert after it.
                if (t.text.compare(u"@@IDENTITY", Qt::CaseInsensitive) == 0) {
                    mOut += QStringLiteral("last_insert_rowid()");
                    continue;
                }
                break;
            default: break;
            }
            mOut += t.text;
        }
        while (!levels.isEmpty()) {
            appendLimit(levels.last());
            levels.removeLast();
        }
        result.sql = mOut;
        result.select = !outer.isEmpty() && isWord(mTokens[outer.first()], u"SELECT");
        if (result.select && !result.several)
            findSingleTable(outer, outerAt, result);
        return result;
    }

private:
    bool nextIs(qsizetype i, Kind kind) const
    {
        for (qsizetype j = i + 1; j < mTokens.size(); ++j) {
            if (significant(mTokens[j]))
                return mTokens[j].kind == kind;
        }
        return false;
    }

    bool previousIs(qsizetype i, Kind kind) const
    {
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (significant(mTokens[j]))
                return mTokens[j].kind == kind;
        }
        return false;
    }

    // TOP n: the count moves to a LIMIT at the end of its SELECT. Returns the last token used.
    qsizetype top(qsizetype i, Level& level)
    {
        qsizetype j = i + 1;
        while (j < mTokens.size() && !significant(mTokens[j]))
            ++j;
        bool whole = false;
        if (j < mTokens.size() && mTokens[j].kind == Kind::Number)
            (void)mTokens[j].text.toLongLong(&whole);
        if (!whole)
            throw DaoError::make(DaoError::SyntaxError, mSource,
                                 QStringLiteral("The SELECT statement includes a reserved word or an argument name "
                                                "that is misspelled or missing, or the punctuation is incorrect."));
        qsizetype k = j + 1;
        while (k < mTokens.size() && !significant(mTokens[k]))
            ++k;
        if (k < mTokens.size() && isWord(mTokens[k], u"PERCENT"))
            throw DaoError::make(DaoError::EngineError, mSource, QStringLiteral("TOP n PERCENT is not supported."));
        level.limit = mTokens[j].text.toString();
        return j;
    }

    void appendLimit(const Level& level)
    {
        if (!level.limit.isEmpty())
            mOut += QStringLiteral(" LIMIT ") + level.limit;
    }

    QString dateText(QStringView token) const
    {
        const QDateTime date = JetDate::parse(token.mid(1, token.size() - 2));
        if (!date.isValid())
            throw DaoError::make(
                DaoError::SyntaxError, mSource,
                QStringLiteral("Syntax error in date in query expression '%1'.").arg(token.toString()));
        return JetDate::toStorageText(date);
    }

    // A SELECT whose FROM names exactly one table, perhaps with an alias, and that neither groups
    // nor removes duplicates: its rows are rows of that table.
    void findSingleTable(const QList<qsizetype>& outer, const QList<qsizetype>& outerAt,
                         JetSql::Statement& result) const
    {
        qsizetype from = -1;
        for (qsizetype k = 0; k < outer.size(); ++k) {
            const Token& t = mTokens[outer[k]];
            if (isAnyWord(t, {u"DISTINCT", u"DISTINCTROW", u"GROUP", u"HAVING", u"UNION", u"INTERSECT", u"EXCEPT"}))
                return;
            if (from < 0 && isWord(t, u"FROM"))
                from = k;
        }
        if (from < 0)
            return;
        QList<const Token*> clause;
        for (qsizetype k = from + 1; k < outer.size(); ++k) {
            const Token& t = mTokens[outer[k]];
            if (isAnyWord(t, {u"WHERE", u"ORDER", u"LIMIT", u"WINDOW"}))
                break;
            clause.append(&t);
        }
        if (clause.isEmpty() || clause.size() > 3)
            return;
        auto nameOf = [](const Token& t) -> QString {
            if (t.kind == Kind::Word)
                return t.text.toString();
            if (t.kind == Kind::Name)
                return innerText(t.text, u']');
            return {};
        };
        const QString table = nameOf(*clause[0]);
        if (table.isEmpty() || isAnyWord(*clause[0], {u"SELECT", u"JOIN"}))
            return;
        QString qualifier = table;
        if (clause.size() == 3 && !isWord(*clause[1], u"AS"))
            return;
        if (clause.size() > 1) {
            qualifier = nameOf(*clause.last());
            if (qualifier.isEmpty()
                || isAnyWord(*clause.last(), {u"AS", u"JOIN", u"INNER", u"LEFT", u"RIGHT", u"CROSS", u"NATURAL"}))
                return;
        }
        result.table = table;
        result.qualifier = qualifier;
        result.fromAt = int(outerAt[from]);
    }

    QList<Token> mTokens;
    const QString& mSource;
    QString mOut;
};

} // namespace

QString JetSql::bracketed(const QString& name)
{
    return u'[' + QString(name).replace(u']', QStringLiteral("]]")) + u']';
}

QString JetSql::Statement::sqlWithKey(const QStringList& key) const
{
    const QString table = bracketed(qualifier);
    QString columns = QStringLiteral(", %1.rowid").arg(table);
    for (const QString& column : key)
        columns += QStringLiteral(", %1.%2").arg(table, bracketed(column));
    QString text = sql;
    return text.insert(fromAt, columns + u' ');
}

JetSql::Statement JetSql::translate(QStringView jet, const QString& source)
{
    return Translator(Tokenizer(jet, source).tokens(), source).run();
}
