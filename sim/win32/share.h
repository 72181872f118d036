/* The C runtime's share modes for _wfsopen (see stdio.h here). Readers are
 * never refused. A file opened for writing is held as long as it is open:
 * with _SH_DENYWR or _SH_DENYRW no other opener may write it meanwhile (and
 * such an open is refused while another opener writes it), with errno
 * EACCES and the last error ERROR_SHARING_VIOLATION, as on Windows, before
 * anything is truncated. */
#ifndef SIM_WIN32_SHARE_H
#define SIM_WIN32_SHARE_H

#define _SH_DENYRW 0x10 /* others may neither read nor write (readers are not refused here) */
#define _SH_DENYWR 0x20 /* others may read, not write */
#define _SH_DENYNO 0x40 /* others may read and write */

#endif
