// Fused on purpose: this one file is compiled with -ffp-contract=fast, so
// that the compiler makes a multiply and an add one instruction, which
// fused_test.sh must then find. It is in no program.
double fusedProbe(double a, double b, double c);

double fusedProbe(double a, double b, double c) { return a * b + c / a; }
