#pragma once
// The common library: containers, strings, buffers, locks, threads, debug
// output, file and path helpers, serial-port listing, value conversion, time,
// pixel-buffer drawing, the colour table, string splitting and the GIF decoder.
#include "VORN_CommonApi.h"
#include "PtrArrayCtrl.h"
#include "PtrListCtrl.h"
#include "BaseLock.h"
#include "BaseBuffer.h"
#include "BaseString.h"
#include "BaseThread.h"
#include "DbgOutput.h"
#include "FileUtils.h"
#include "SerialPorts.h"
#include "ValueConvert.h"
#include "TimeUtils.h"
#include "PixelBuffer.h"
#include "BitmapUtils.h"
#include "CommonColorTable.h"
#include "StringDivide.h"
#include "GifDecoder.h"
