#include "Zov_Printf.h"
