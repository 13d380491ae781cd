// Keys that arrive faster than the program reads them wait on the host side, in order.
#include "platform/type_ahead.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(TypeAhead, ABurstLongerThanTheBiosBufferLosesNothing) {
    KeyBuffer buffer;
    TypeAhead typeAhead;
    for (int i = 0; i < 40; ++i) typeAhead.add(BiosKey{static_cast<uint8_t>('A' + i % 26), 0});
    typeAhead.add(keys::kF1);
    std::string read;
    while (typeAhead.deliver(buffer) || buffer.waiting())
        while (buffer.waiting()) read += static_cast<char>(buffer.readChar());
    std::string expected;
    for (int i = 0; i < 40; ++i) expected += static_cast<char>('A' + i % 26);
    expected += std::string(1, '\0') + '\x3B'; // the extended key last, as typed
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(typeAhead.empty());
    EXPECT_FALSE(typeAhead.deliver(buffer));
}

} // namespace
} // namespace pc
