// mingw-w64's <stdio.h> names the standard streams through __acrt_iob_func,
// which a C runtime of its own provides and msvcrt.dll does not export;
// msvcrt.dll gives its stream table through __iob_func. This is that C
// runtime's mapping of the one to the other, in the form the headers import
// it: a pointer named as an import.
#include <stdio.h>

extern "C" {

// Parenthesised: the 32-bit headers make __iob_func a macro of _iob.
__declspec(dllimport) FILE *__cdecl(__iob_func)(void);

static FILE *__cdecl standard_stream(unsigned index)
{
	return &(__iob_func)()[index];
}

FILE *(__cdecl *__MINGW_IMP_SYMBOL(__acrt_iob_func))(unsigned) = standard_stream;
}
