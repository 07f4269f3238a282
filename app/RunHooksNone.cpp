// The program that users run: no test hook.
#include "app/RunHooks.h"

namespace logven::runhooks {

void beforeWindow() {}
void noWindow() {}
void windowCreated(QWidget*, const char*, int) {}

}  // namespace logven::runhooks
