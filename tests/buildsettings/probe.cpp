// Prints the two build settings as the program receives them, one a line.
#include "buildconfig.h"

#include <cstdio>

int main()
{
    std::puts(GPA_UNIVERSITY_SITE_CAPTION);
    std::puts(GPA_STUDENT_RECORDS_URL);
    return 0;
}
