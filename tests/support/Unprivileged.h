#pragma once
// CI runs the tests as root, whom file permissions do not hold back. A test of what permissions do
// starts its body with
//     if (logven::testing::RanAsUnprivilegedUser()) return;
// Run as root, this runs the same test again in a child process as the unprivileged user "nobody"
// (setpriv), reports a failure when it did not pass there, and returns true: the test is done. Run
// as any other user it returns false and the test goes on in this process.

namespace logven::testing {

bool RanAsUnprivilegedUser();

}  // namespace logven::testing
