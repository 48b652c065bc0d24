#pragma once
// What the program sets up once, before its windows exist: its names for the desktop, its
// icon, Qt's own texts in Russian, and the application-wide help file.

void setUpApplication();
