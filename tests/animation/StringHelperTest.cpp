/*
 * Checks two string helpers at their edges: Remove keeps the first N characters, with N held
 * between 0 and the text's length, and IsNullOrEmpty treats a null pointer like an empty text but
 * counts a blank as content.
 */
#include <gtest/gtest.h>

#include "animation/StringHelper.h"

using namespace gr;

TEST(StringHelper, Remove) {
    EXPECT_EQ(StringHelper::Remove("abcdef", 2), "ab");
    EXPECT_EQ(StringHelper::Remove("abcdef", 0), "");
    EXPECT_EQ(StringHelper::Remove("abcdef", 6), "abcdef");
    EXPECT_EQ(StringHelper::Remove("abcdef", 99), "abcdef") << "past the end keeps the whole text";
    EXPECT_EQ(StringHelper::Remove("abcdef", -1), "");
}

TEST(StringHelper, IsNullOrEmpty) {
    std::string empty, word = "x";
    EXPECT_TRUE(StringHelper::IsNullOrEmpty(""));
    EXPECT_TRUE(StringHelper::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(StringHelper::IsNullOrEmpty(&empty));
    EXPECT_FALSE(StringHelper::IsNullOrEmpty(&word));
    EXPECT_FALSE(StringHelper::IsNullOrEmpty(" "));
}
