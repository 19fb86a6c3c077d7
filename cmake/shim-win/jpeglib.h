/* JUCE's JPEG loader, built with MinGW's GCC, brings libjpeg's 'boolean' into its own namespace.
   libjpeg-turbo's Windows jconfig.h leaves the typedef out once windows.h has declared
   ::boolean (rpcndr.h), so declare the identical type again before the real header. */
#if defined(__cplusplus) && defined(__RPCNDR_H__)
typedef unsigned char boolean;
#endif
#include_next <jpeglib.h>
