// BSTR allocation: the text is preceded by its length in bytes (32 bits) and followed by
// a NUL, so a BSTR can be read as plain NUL-terminated UTF-16 and still hold NULs.
#include "platform/com/runtime/ComApi.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);
// Keeps the byte length well inside the 32-bit prefix (and sizes positive as signed).
constexpr UINT kMaxChars = 0x3FFFFFF0;

std::uint32_t* header(BSTR s)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(s) - kPrefix);
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui)
{
    if (ui > kMaxChars)
        return nullptr;
    const std::size_t bytes = std::size_t(ui) * sizeof(OLECHAR);
    char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    const std::uint32_t length = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &length, kPrefix);
    BSTR text = reinterpret_cast<BSTR>(block + kPrefix);
    if (strIn)
        std::memcpy(text, strIn, bytes);
    else
        std::memset(text, 0, bytes);
    text[ui] = 0;
    return text;
}

BSTR SysAllocString(const OLECHAR* psz)
{
    if (!psz)
        return nullptr;
    UINT n = 0;
    while (psz[n] && n <= kMaxChars)
        ++n;
    return SysAllocStringLen(psz, n);
}

void SysFreeString(BSTR bstrString)
{
    if (bstrString)
        std::free(header(bstrString));
}

UINT SysStringLen(BSTR pbstr)
{
    return pbstr ? *header(pbstr) / sizeof(OLECHAR) : 0;
}
