#pragma once
// Checks shared by the tests.

#include <gtest/gtest.h>

#include <string>

// The statement throws `type` whose what() is exactly `message`.
#define EXPECT_THROW_MSG(statement, type, message)                      \
  EXPECT_THROW(                                                         \
      {                                                                 \
        try {                                                           \
          statement;                                                    \
        } catch (const type& thrown_) {                                 \
          EXPECT_EQ(std::string(thrown_.what()), std::string(message)); \
          throw;                                                        \
        }                                                               \
      },                                                                \
      type)
