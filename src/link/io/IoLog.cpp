#include "link/io/IoLog.h"

Q_LOGGING_CATEGORY(lcLink, "dsptuner.link")
