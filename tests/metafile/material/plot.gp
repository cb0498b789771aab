# gnuplot's EMF terminal: plain EMF, a 100-byte header, text as ExtTextOutA.
# Call with -e "out='FILE'; samples=N".
if (!exists("samples")) samples = 200
set terminal emf size 640,480 font "Arial,12"
set output out
set samples samples
set title "Metafile test plot"
plot sin(x) title "sin", cos(x) with points title "cos", x * 0.1 with lines title "line"
