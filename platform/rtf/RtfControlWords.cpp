// The table of control words, built once on first use.
#include "platform/rtf/RtfControlWords.h"

#include <unordered_map>

namespace RtfControlWords {

int lookup(std::string_view name)
{
    static const std::unordered_map<std::string_view, int> words = [] {
        std::unordered_map<std::string_view, int> table{
            {"fonttbl", FontTable}, {"colortbl", ColorTable}, {"pict", Pict}, {"shppict", ShpPict},
            {"nonshppict", NonShpPict}, {"object", Object}, {"result", Result}, {"fldinst", FieldInstruction},
            {"fldrslt", FieldResult}, {"upr", Upr}, {"ud", Ud},
            {"ansi", Ansi}, {"mac", Mac}, {"pc", Pc}, {"pca", Pca}, {"ansicpg", AnsiCodePage}, {"deff", DefaultFont},
            {"f", FontNumber}, {"fcharset", FontCharset}, {"red", Red}, {"green", Green}, {"blue", Blue},
            {"bin", Bin}, {"u", UnicodeChar}, {"uc", UnicodeSkip},
            {"plain", Plain}, {"fs", FontSize}, {"cf", Color}, {"cb", Background}, {"highlight", Background},
            {"b", Bold}, {"i", Italic}, {"ul", Underline}, {"uld", UnderlineDotted}, {"uldash", UnderlineDash},
            {"uldashd", UnderlineDashDot}, {"uldashdd", UnderlineDashDotDot}, {"ulwave", UnderlineWave},
            {"ulhwave", UnderlineWave}, {"uldb", UnderlineOther}, {"ulth", UnderlineOther}, {"ulw", UnderlineOther},
            {"ulthd", UnderlineOther}, {"ulthdash", UnderlineOther}, {"ulldash", UnderlineOther},
            {"ululdbwave", UnderlineOther}, {"ulnone", UnderlineNone}, {"strike", Strike}, {"striked", StrikeDouble},
            {"super", Super}, {"sub", Sub}, {"nosupersub", NoSuperSub}, {"up", Up}, {"dn", Down}, {"v", Hidden},
            {"pard", Pard}, {"ql", AlignLeft}, {"qc", AlignCenter}, {"qr", AlignRight}, {"qj", AlignJustify},
            {"qd", AlignDistribute}, {"li", LeftIndent}, {"ri", RightIndent}, {"fi", FirstIndent},
            {"sb", SpaceBefore}, {"sa", SpaceAfter}, {"sl", LineSpacing}, {"slmult", LineMultiple}, {"tx", TabStop},
            {"tqr", TabRight}, {"tqc", TabCenter}, {"tqdec", TabDecimal},
            {"par", Par}, {"line", Line}, {"tab", Tab}, {"sect", Sect}, {"page", Page}, {"cell", Cell}, {"row", Row},
            {"nestcell", NestCell}, {"nestrow", NestRow}, {"lquote", LeftQuote}, {"rquote", RightQuote},
            {"ldblquote", LeftDoubleQuote}, {"rdblquote", RightDoubleQuote}, {"bullet", Bullet},
            {"emdash", EmDash}, {"endash", EnDash}, {"emspace", EmSpace}, {"enspace", EnSpace},
            {"qmspace", QuarterEmSpace}, {"zwj", Zwj}, {"zwnj", Zwnj}, {"ltrmark", LtrMark}, {"rtlmark", RtlMark},
        };
        // Destinations whose content is never shown, whether or not they are marked with \*.
        for (std::string_view name :
             {"stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
              "footerf", "footnote", "annotation", "pn", "xe", "tc", "txe", "rxe", "filetbl", "revtbl", "listtable",
              "listoverridetable", "template", "comment", "title", "subject", "author", "operator", "keywords",
              "doccomm", "company", "category", "manager", "hlinkbase", "buptim", "creatim", "printim", "revtim",
              "falt", "panose", "objdata", "objclass", "objname", "atnid", "atnauthor", "atrfstart", "atrfend",
              "bkmkstart", "bkmkend", "themedata", "colorschememapping", "datastore", "latentstyles", "rsidtbl",
              "generator", "xmlnstbl", "pgdsctbl", "private", "fchars", "lchars", "pntxta", "pntxtb",
              // The fallback text of nested tables, for readers that do not read them; this one does.
              "nonesttables"})
            table.emplace(name, SkippedDestination);
        return table;
    }();
    const auto found = words.find(name);
    return found == words.end() ? Unknown : found->second;
}

} // namespace RtfControlWords
