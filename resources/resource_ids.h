#pragma once
// Resource ids shared by app.rc and the code that loads the resources.
#define ZB_IDI_APP          1
#define ZB_IDR_WINDOW_ICON  101
#define ZB_IDR_FONT_SANS    102
#define ZB_IDR_FONT_MONO    103
