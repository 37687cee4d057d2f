// The window layer of the firmware page: windows built from layout files,
// controls found by name, notifications by type text. Controls may be called
// from any thread; what they do runs on their window's UI thread.
#pragma once
#include "UIString.h"
#include "UIControl.h"
#include "UIContainer.h"
#include "UILabel.h"
#include "UIButton.h"
#include "UIEdit.h"
#include "UIListLabelElement.h"
#include "UICombo.h"
#include "UIProgress.h"
#include "UIRichEdit.h"
#include "UIManager.h"
#include "UIDlgBuilder.h"
#include "UIControlFactory.h"
#include "UIResourceManager.h"
#include "UIBase.h"
#include "WindowImplBase.h"
