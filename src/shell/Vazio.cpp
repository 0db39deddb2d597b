#include "core/Envelope.h"
