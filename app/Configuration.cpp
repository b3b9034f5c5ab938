// The global settings record.
#include "app/Configuration.h"

Configuration configuration;
