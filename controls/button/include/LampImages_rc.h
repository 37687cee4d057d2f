#pragma once
// The presence lamp pictures ("PNG" resources of the executable), drawn by
// make-lamp-images.py: green while nobody is there, red on presence.
#define IDR_PNG_LAMP_GREEN 191
#define IDR_PNG_LAMP_RED 192
