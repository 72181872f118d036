// The test data folder of the running test program (tests/<Library>/data in
// the source tree). It is compiled into one generated file per program rather
// than into every test file, so that a checkout elsewhere on the machine does
// not make the compiler cache miss every test file.
#ifndef TEST_DATA_DIR_H
#define TEST_DATA_DIR_H

const char* OndrivelTestDataDir();

#endif
