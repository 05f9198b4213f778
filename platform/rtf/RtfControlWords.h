// The control words the RTF reader acts on, and the destinations it passes over unread: each
// word's name maps to one value of Word, and every other name is Unknown.
#pragma once

#include <string_view>

namespace RtfControlWords {

enum Word : int {
    Unknown = -1,
    // Destinations
    FontTable,
    ColorTable,
    Pict,
    ShpPict,
    NonShpPict,
    Object,
    Result,
    FieldInstruction,
    FieldResult,
    Upr,
    Ud,
    SkippedDestination,
    // Document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    // Font and colour tables
    FontNumber,
    FontCharset,
    Red,
    Green,
    Blue,
    // Unicode and binary data
    Bin,
    UnicodeChar,
    UnicodeSkip,
    // Character formats
    Plain,
    FontSize,
    Color,
    Background,
    Bold,
    Italic,
    Underline,
    UnderlineDotted,
    UnderlineDash,
    UnderlineDashDot,
    UnderlineDashDotDot,
    UnderlineWave,
    UnderlineOther,
    UnderlineNone,
    Strike,
    StrikeDouble,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Down,
    Hidden,
    // Paragraph formats
    Pard,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    AlignDistribute,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    TabStop,
    TabRight,
    TabCenter,
    TabDecimal,
    // Breaks and special characters
    Par,
    Line,
    Tab,
    Sect,
    Page,
    Cell,
    Row,
    NestCell,
    NestRow,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    Bullet,
    EmDash,
    EnDash,
    EmSpace,
    EnSpace,
    QuarterEmSpace,
    Zwj,
    Zwnj,
    LtrMark,
    RtlMark,
};

// The word named `name` (without its backslash), or Unknown.
int lookup(std::string_view name);

} // namespace RtfControlWords
