// Root of the library's polymorphic helper objects (image decoders among
// them): nothing but a virtual destructor.
#ifndef ZELM_BASE_H
#define ZELM_BASE_H

class Zelm_Base {
 public:
  virtual ~Zelm_Base() {}
};

#endif
