/* The C runtime's share modes for _wfsopen (see stdio.h here). Files on this
 * host are always shared among openers, which is what _SH_DENYNO asks for. */
#ifndef SIM_WIN32_SHARE_H
#define SIM_WIN32_SHARE_H

#define _SH_DENYNO 0x40 /* others may read and write */

#endif
