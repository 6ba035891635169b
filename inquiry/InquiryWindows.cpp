#include "inquiry/InquiryWindows.h"

void registerInquiryWindows() {}
