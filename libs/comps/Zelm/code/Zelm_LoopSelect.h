// Turns a choice made once per call (a flag of the request) into a
// compile-time one, so that each case runs its own instance of a loop and
// the loop carries no per-pixel test of the flag.
#ifndef ZELM_LOOPSELECT_H
#define ZELM_LOOPSELECT_H

#include <type_traits>

// Calls kBody(std::true_type()) when bCondition holds, else
// kBody(std::false_type()); kBody reads decltype(arg)::value as a constant.
template <class tBody>
inline void Zelm_LoopSelect(bool bCondition, tBody kBody) {
  if (bCondition)
    kBody(std::true_type());
  else
    kBody(std::false_type());
}

#endif
