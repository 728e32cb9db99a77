// mingw-w64's <stdio.h> names the standard streams through __acrt_iob_func,
// which a C runtime of its own provides and msvcrt.dll does not export;
// msvcrt.dll gives its stream table through __iob_func. This is that C
// runtime's mapping of the one to the other, in the form the headers import
// it: a pointer named as an import.
#include <stdio.h>

extern "C" {

// Parenthesised: the 32-bit headers make __iob_func a macro of _iob. The
// names are msvcrt.dll's and mingw-w64's, reserved for such a runtime, and
// some headers declare __iob_func too: the declaration stays as the import
// needs it.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-redundant-declaration)
__declspec(dllimport) FILE *__cdecl(__iob_func)(void);

static FILE *__cdecl standard_stream(unsigned index)
{
	return &(__iob_func)()[index];
}

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
FILE *(__cdecl *__MINGW_IMP_SYMBOL(__acrt_iob_func))(unsigned) = standard_stream;
}
