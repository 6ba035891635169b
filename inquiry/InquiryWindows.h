#pragma once

// Registers the windows of account inquiry with the menu commands that open them.
void registerInquiryWindows();
