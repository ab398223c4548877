// Precompiled for the tests, after the system headers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
