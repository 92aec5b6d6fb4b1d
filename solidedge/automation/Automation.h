#pragma once

// Everything a caller of the automation layer needs.
#include "solidedge/automation/Args.h"
#include "solidedge/automation/CallBatch.h"
#include "solidedge/automation/Dispatch.h"
#include "solidedge/automation/Failure.h"
#include "solidedge/automation/Host.h"
#include "solidedge/automation/Member.h"
#include "solidedge/automation/MemberNames.h"
#include "solidedge/automation/Object.h"
#include "solidedge/automation/Variant.h"
