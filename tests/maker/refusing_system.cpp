// Linked into the table maker in place of nothing: a system that lacks one code page conversion or
// one locale, as a build machine may, so that the tests see what the maker does there. The code
// page's iconv name is in K230R_REFUSE_CODE_PAGE ("CP950"), the locale in K230R_REFUSE_LOCALE
// ("ha"); everything else goes to the system's own iconv and ICU.
#include <dlfcn.h>
#include <iconv.h>
#include <unicode/ulocdata.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool Refused(const char* variable, const char* name) {
    const char* refused = std::getenv(variable);
    return refused != nullptr && name != nullptr && std::strcmp(refused, name) == 0;
}

template <class F>
F Next(const char* symbol) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, symbol));
}

// ICU's functions carry its version in their names (ulocdata_open_72).
#define K230R_NAME_OF(f) K230R_QUOTE(f)
#define K230R_QUOTE(f) #f

}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    if (Refused("K230R_REFUSE_CODE_PAGE", to) || Refused("K230R_REFUSE_CODE_PAGE", from)) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    static const auto next = Next<iconv_t (*)(const char*, const char*)>("iconv_open");
    return next(to, from);
}

// A locale ICU lacks gives its default locale's data, with a warning.
U_CAPI ULocaleData* U_EXPORT2 ulocdata_open(const char* localeID, UErrorCode* status) {
    static const auto next = Next<ULocaleData* (*)(const char*, UErrorCode*)>(K230R_NAME_OF(ulocdata_open));
    return next(Refused("K230R_REFUSE_LOCALE", localeID) ? "zxx" : localeID, status);
}
