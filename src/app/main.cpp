#include "app/context.h"
#include "app/program.h"

int main() {
  return 0;
}
