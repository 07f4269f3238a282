// The program that users run: no test hook.
#include "app/RunHooks.h"

namespace logven::runhooks {

void BeforeWindow() {}
void NoWindow() {}
void WindowCreated(QWidget*, const char*, RunMode) {}

}  // namespace logven::runhooks
