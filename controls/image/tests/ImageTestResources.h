#pragma once
// Resources of the image API tests.
#define IDR_TEST_COLUMNS 200
#define IDR_TEST_NOT_AN_IMAGE 201
#define IDR_TEST_MISSING 202
#define IDR_TEST_MAX_ID 65535
