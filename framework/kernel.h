#pragma once
// The framework every module is built on: module base and factory, event
// maps, helpers, stored-scrambled texts, shared records, the date-time
// record, the UI script event table and bounded record reading.
#include "host/core/Kernel.h"
#include "host/core/Module.h"

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "framework/DateTime.h"
#include "framework/EventMap.h"
#include "framework/GbkText.h"
#include "framework/HeaderTexts.h"
#include "framework/Helpers.h"
#include "framework/ModuleBase.h"
#include "framework/SharedRecords.h"
#include "framework/UIEventTable.h"
#include "framework/Unscrambler.h"
